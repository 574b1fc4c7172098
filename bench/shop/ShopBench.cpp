// Times the calls the program makes through one shop client against the same requests made by a
// bare libcurl client on one connection, both against the sample shop on loopback, and prints
// their ratios: reading an order (GetResponse, as the order run and the connection check read),
// a SKU lookup (ListProducts, as the product run looks its lines up) and a product's update
// (UpdateProduct). The two sides run in alternating small batches so that both meet the same
// machine load, and the whole program keeps to one CPU: otherwise the core on which the shop
// happens to serve each side's connection decides the figure more than the client does.
// Usage: shop_bench [batches] [requests per batch]

#include "BareCurlClient.h"
#include "LoadAverage.h"
#include "Timing.h"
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
using norvan::shop::JsonBody;
using norvan::shop::TWooCommerceAPI;

constexpr double kAllowedRatio = 1.10;

// One call of the program's and the request the bare client sends for it.
struct Call {
    const char* name;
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

std::vector<Call> programCalls() {
    return {
        {"GetResponse orders/15/",
         [](TWooCommerceAPI& client) {
             QString failure;
             return !client.GetResponse(QStringLiteral("orders/15/"), {}, failure).isEmpty();
         },
         "GET",
         "orders/15/",
         {}},
        {"ListProducts sku=A-1,B-7",
         [](TWooCommerceAPI& client) {
             return client.ListProducts(QStringLiteral("products/"), QStringLiteral("sku=A-1,B-7"))
                        .products.size() == 2;
         },
         "GET",
         "products?sku=A-1,B-7",
         {}},
        {"UpdateProduct products/10/",
         [](TWooCommerceAPI& client) {
             client.setProductRes(QStringLiteral("products/10/"));
             return client.UpdateProduct(updateBody()) == u"201 update product.";
         },
         "PUT", "products/10/", updateBody().compactText().toStdString()},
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
bool compare(norvan::sampleshop::SampleShop& shop, const Call& call, int batches, int perBatch) {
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
        norvan::sampleshop::SampleShop shop;
        shop.start();
        std::printf(
            "%d alternating batches of %d calls on each side (medians; allowed ratio "
            "%.2f)\n",
            batches, perBatch, kAllowedRatio);
        for (const Call& call : programCalls())
            withinTarget = compare(shop, call, batches, perBatch) && withinTarget;
    }
    curl_global_cleanup();
    return withinTarget ? 0 : 1;
}
