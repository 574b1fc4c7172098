#pragma once

#include "shop/ShopConnection.h"

#include <QString>

namespace norvan::products {

// The window's connection and product settings as the product run reads them.
struct ProductRunSettings {
    shop::ShopConnection connection;
    QString productRes;        // edtProductRes, e.g. "products/"
    bool addProducts = false;  // chbProdAdd
    bool batches = false;      // chbBatch: one lookup and one batch call per 100 lines
    // chbSkipUnchanged: no write for a line whose values the product already holds
    bool skipUnchanged = false;

    // Added products are new to the shop: only an update can leave one alone.
    bool leavesUnchangedAlone() const { return skipUnchanged && !addProducts; }
};

}  // namespace norvan::products
