#pragma once

#include "products/ProductRows.h"

#include <QStringList>
#include <vector>

namespace norvan::bench {

// The product lines of a round: `count` lines over the `productCount` products of the catalogue,
// cycled, so that the lookups of a batch list a hundred real products whatever the count.
struct BenchProducts {
    QStringList lines;
    std::vector<products::ProductLineFields> fields;  // each line's values
    std::vector<int> ids;  // the id of each line's product in the catalogue
};

BenchProducts benchProducts(int count, int productCount);

}  // namespace norvan::bench
