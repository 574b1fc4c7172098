/*
 * Builds the list of requests a product run sends for a bench file, then replays them through one
 * bare client. Line by line, each product line becomes a SKU lookup GET followed by a PUT of its
 * body to its catalogue id. Batched, each group of up to kMostProductsPerCall lines becomes one
 * GET listing their SKUs and one batch POST updating them. bareCurlLoop sends the list in order
 * against the shop's base URL and clears the shop's record after each request.
 */
#include "BareCurlLoop.h"

#include "BareCurlClient.h"
#include "products/ProductBody.h"
#include "products/ProductLookup.h"
#include "sample-shop/SampleShop.h"
#include "shop/ProductBatch.h"

#include <algorithm>
#include <cstdio>

namespace norvan::bench {

std::vector<Request> runRequests(const BenchProducts& file, Sending sending) {
    std::vector<Request> requests;
    // The line's SKU is dereferenced unchecked, so every line is relied on to carry one.
    const auto sku = [&](size_t index) { return *file.fields[index].sku; };
    const auto id = [&](size_t index) { return std::to_string(file.ids[index]); };
    const size_t count = file.fields.size();
    if (sending == Sending::LineByLine) {
        for (size_t index = 0; index < count; ++index) {
            requests.push_back(
                {"GET", "products?" + products::skuQuery(sku(index)).toStdString(), {}});
            requests.push_back(
                {"PUT", "products/" + id(index) + "/",
                 products::productBody(products::lineValues(file.fields[index]), sku(index))
                     .compactText()
                     .toStdString()});
        }
        return requests;
    }
    const auto batchSize = static_cast<size_t>(products::kMostProductsPerCall);
    // With a batch size of 100, 250 lines give groups starting at 0, 100 and 200, the last holding
    // 50, so six requests in all.
    for (size_t first = 0; first < count; first += batchSize) {
        QStringList skus;
        QList<shop::JsonBody> items;
        for (size_t index = first; index < std::min(first + batchSize, count); ++index) {
            skus.append(sku(index));
            items.append(products::batchItemBody(QString::fromStdString(id(index)),
                                                 products::lineValues(file.fields[index]),
                                                 sku(index)));
        }
        requests.push_back({"GET", "products?" + products::skuListQuery(skus).toStdString(), {}});
        requests.push_back(
            {"POST", "products/batch",
             shop::batchRequestBody(shop::BatchAction::Update, items).toStdString()});
    }
    return requests;
}

void bareCurlLoop(sampleshop::SampleShop& shop, const std::vector<Request>& requests) {
    const std::string baseUrl = shop.baseUrl();
    BareCurlClient client;
    for (const Request& request : requests) {
        if (!client.send(request.method, baseUrl + request.target, request.body))
            std::fprintf(stderr, "%s %s failed\n", request.method, request.target.c_str());
        shop.clearRequests();
    }
}

}  // namespace norvan::bench
