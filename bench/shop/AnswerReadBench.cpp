// Times the reading of the answers a product run reads whole: a SKU lookup's list of products and
// a products/batch answer, both of the 100 products of the benchmarks' catalogue (about 1.9 KB
// each, the Persian text as \uXXXX escapes, as the shop's PHP writes it). Prints the time a
// product takes in each round, then the median of the rounds with their range, and the load
// average beside each figure.
// Usage: answer_read_bench [rounds] [reads per round]

#include "BenchCatalogue.h"
#include "LoadAverage.h"
#include "Timing.h"
#include "sample-shop/PhpJson.h"
#include "shop/ProductBatch.h"
#include "shop/ProductList.h"

#include <QByteArray>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

using norvan::bench::loadAverage;
using norvan::bench::median;
using norvan::bench::timed;

constexpr int kProducts = 100;

nlohmann::ordered_json products() {
    return norvan::bench::benchCatalogue(kProducts)["products"];
}

QByteArray answerOf(const nlohmann::ordered_json& value) {
    return QByteArray::fromStdString(norvan::sampleshop::phpJsonText(value));
}

// Microseconds a product takes when the answer is read `reads` times.
template <typename Read>
double microsecondsAProduct(int reads, Read read) {
    const double seconds = timed([&] {
                               for (int i = 0; i < reads; ++i) read();
                           }).seconds;
    return seconds / reads / kProducts * 1e6;
}

void printSummary(const char* what, const std::vector<double>& rounds) {
    const auto [least, most] = std::minmax_element(rounds.begin(), rounds.end());
    std::printf("%s: median %.2f us a product (%.2f to %.2f over %zu rounds), load average %s\n",
                what, median(rounds), *least, *most, rounds.size(), loadAverage().c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 7;
    const int reads = argc > 2 ? std::max(1, std::atoi(argv[2])) : 200;
    const QByteArray lookup = answerOf(products());
    const QByteArray batch = answerOf({{"update", products()}});
    std::printf("lookup answer %lld bytes, batch answer %lld bytes, %d reads a round\n",
                static_cast<long long>(lookup.size()), static_cast<long long>(batch.size()), reads);

    const auto readLookup = [&] {
        if (norvan::shop::readProductList(lookup)
                .value_or(QList<norvan::shop::ListedProduct>())
                .size() != kProducts)
            std::abort();
    };
    const auto readBatch = [&] {
        if (!norvan::shop::batchItemResults(batch, norvan::shop::BatchAction::Update, kProducts))
            std::abort();
    };
    readLookup();  // warm-up: code and allocator
    readBatch();
    std::vector<double> lookupRounds;
    std::vector<double> batchRounds;
    for (int round = 1; round <= rounds; ++round) {
        lookupRounds.push_back(microsecondsAProduct(reads, readLookup));
        batchRounds.push_back(microsecondsAProduct(reads, readBatch));
        std::printf("round %d: lookup %.2f us, batch %.2f us a product, load average %s\n", round,
                    lookupRounds.back(), batchRounds.back(), loadAverage().c_str());
    }
    printSummary("SKU lookup answer", lookupRounds);
    printSummary("batch answer", batchRounds);
    return 0;
}
