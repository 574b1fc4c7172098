// Times the calls the program makes through one shop client against the same requests made by a
// bare libcurl client on one connection, both against the sample shop on loopback, and prints
// their ratios: reading an order (GetResponse, as the order run and the connection check read),
// a SKU lookup of one line and of a batch of 100 (ListProducts), a product's update
// (UpdateProduct) and a batch of 100 (BatchProducts). The two sides run in alternating small
// batches so that both meet the same machine load, and the whole program keeps to one CPU:
// otherwise the core on which the shop happens to serve each side's connection decides the figure
// more than the client does.
// Usage: shop_bench [batches] [requests per batch]

#include "BareCurlClient.h"
#include "BenchCatalogue.h"
#include "LoadAverage.h"
#include "Timing.h"
#include "products/ProductLookup.h"
#include "sample-shop/SampleShop.h"
#include "shop/TWooCommerceAPI.h"

#include <curl/curl.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using norvan::bench::median;
using norvan::bench::timed;
using norvan::shop::BatchAction;
using norvan::shop::JsonBody;
using norvan::shop::TWooCommerceAPI;

constexpr double kAllowedRatio = 1.10;

using norvan::sampleshop::SampleShop;

constexpr int kBatchItems = 100;

// One call of the program's and the request the bare client sends for it, to one of the shops.
struct Call {
    const char* name;
    SampleShop& shop;
    std::function<bool(TWooCommerceAPI&)> made;  // false when it failed
    const char* method;
    std::string target;  // below the shop's base address
    std::string body;
};

JsonBody updateBody() {
    return JsonBody()
        .add(QStringLiteral("stock_quantity"), 12)
        .add(QStringLiteral("manage_stock"), true)
        .add(QStringLiteral("regular_price"), "150000");
}

// The catalogue's products P-1 to P-100, as a batch of the product run looks them up and updates
// them.
QString catalogueQuery() {
    QStringList skus;
    for (int number = 1; number <= kBatchItems; ++number)
        skus.append(QStringLiteral("P-%1").arg(number));
    return norvan::products::skuListQuery(skus);
}

QList<JsonBody> catalogueUpdates() {
    QList<JsonBody> items;
    for (int number = 1; number <= kBatchItems; ++number)
        items.append(updateBody().add(QStringLiteral("id"), number));
    return items;
}

// The seed's shop answers the order, the line's lookup and the update; the catalogue's, of 100
// products, the batch's lookup and update. What the program has made before the call, its query
// and bodies, is made here once.
std::vector<Call> programCalls(SampleShop& seed, SampleShop& catalogue) {
    const QString batchQuery = catalogueQuery();
    const JsonBody update = updateBody();
    const QList<JsonBody> batchUpdates = catalogueUpdates();
    return {
        {"GetResponse orders/15/",
         seed,
         [](TWooCommerceAPI& client) {
             QString failure;
             return !client.GetResponse(QStringLiteral("orders/15/"), {}, failure).isEmpty();
         },
         "GET",
         "orders/15/",
         {}},
        {"ListProducts sku=A-1",
         seed,
         [](TWooCommerceAPI& client) {
             return client.ListProducts(QStringLiteral("products/"), QStringLiteral("sku=A-1"))
                        .products.size() == 1;
         },
         "GET",
         "products?sku=A-1",
         {}},
        {"ListProducts 100 SKUs",
         catalogue,
         [batchQuery](TWooCommerceAPI& client) {
             return client.ListProducts(QStringLiteral("products/"), batchQuery).products.size() ==
                    kBatchItems;
         },
         "GET",
         "products?" + batchQuery.toStdString(),
         {}},
        {"UpdateProduct products/10/", seed,
         [update](TWooCommerceAPI& client) {
             client.setProductRes(QStringLiteral("products/10/"));
             return client.UpdateProduct(update) == u"201 update product.";
         },
         "PUT", "products/10/", update.compactText().toStdString()},
        {"BatchProducts 100 items", catalogue,
         [batchUpdates](TWooCommerceAPI& client) {
             client.setProductRes(QStringLiteral("products/"));
             return client.BatchProducts(BatchAction::Update, batchUpdates).itemResults.size() ==
                    kBatchItems;
         },
         "POST", "products/batch",
         batchRequestBody(BatchAction::Update, batchUpdates).toStdString()},
    };
}

template <typename Send>
double secondsFor(int requests, Send send) {
    return timed([&] {
               for (int i = 0; i < requests; ++i)
                   if (!send()) std::abort();
           })
        .seconds;
}

// The median ratio of a client batch's time to the bare batch next to it; false when above the
// allowed ratio.
bool compare(const Call& call, int batches, int perBatch) {
    SampleShop& shop = call.shop;
    TWooCommerceAPI client({QString::fromStdString(shop.baseUrl()),
                            QString::fromStdString(norvan::sampleshop::Options().consumerKey),
                            QString::fromStdString(norvan::sampleshop::Options().consumerSecret)});
    norvan::bench::BareCurlClient bare;
    const std::string url = shop.baseUrl() + call.target;
    const auto clientCall = [&] { return call.made(client); };
    const auto bareCall = [&] { return bare.send(call.method, url, call.body); };

    secondsFor(perBatch, clientCall);  // warm-up: connections open, caches filled
    secondsFor(perBatch, bareCall);
    std::vector<double> clientSeconds;
    std::vector<double> bareSeconds;
    std::vector<double> ratios;
    for (int batch = 0; batch < batches; ++batch) {
        shop.clearRequests();  // the shop's record would otherwise grow for the later side
        if (batch % 2 == 0) {
            clientSeconds.push_back(secondsFor(perBatch, clientCall));
            bareSeconds.push_back(secondsFor(perBatch, bareCall));
        } else {
            bareSeconds.push_back(secondsFor(perBatch, bareCall));
            clientSeconds.push_back(secondsFor(perBatch, clientCall));
        }
        ratios.push_back(clientSeconds.back() / bareSeconds.back());
    }
    // Medians: a batch that met a burst of load elsewhere on the machine does not count.
    const double ratio = median(ratios);
    const auto [least, most] = std::minmax_element(ratios.begin(), ratios.end());
    std::printf(
        "%-28s client %7.1f us, bare %7.1f us a call; ratio %.3f (batches %.3f to %.3f)"
        ", load average %s\n",
        call.name, median(clientSeconds) / perBatch * 1e6, median(bareSeconds) / perBatch * 1e6,
        ratio, *least, *most, norvan::bench::loadAverage().c_str());
    return ratio <= kAllowedRatio;
}

}  // namespace

int main(int argc, char** argv) {
    const int batches = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const int perBatch = argc > 2 ? std::max(1, std::atoi(argv[2])) : 50;
    norvan::bench::keepToOneCpu();  // the shop's threads, started later, inherit it
    curl_global_init(CURL_GLOBAL_DEFAULT);
    bool withinTarget = true;
    {
        SampleShop seed;
        SampleShop catalogue(norvan::bench::benchCatalogue(kBatchItems));
        seed.start();
        catalogue.start();
        std::printf(
            "%d alternating batches of %d calls on each side (medians; allowed ratio %.2f)\n",
            batches, perBatch, kAllowedRatio);
        for (const Call& call : programCalls(seed, catalogue))
            withinTarget = compare(call, batches, perBatch) && withinTarget;
    }
    curl_global_cleanup();
    return withinTarget ? 0 : 1;
}
