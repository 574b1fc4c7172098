/*
 * Copies the sample shop's first default seed product productCount times, giving copy n the id n,
 * SKU P-n and slug p-n (n = 7 gives 7, P-7, p-7), beside an empty order list; a count of zero or
 * less gives no products.
 */
#include "BenchCatalogue.h"

#include "sample-shop/SampleShop.h"

#include <string>

namespace norvan::bench {

nlohmann::ordered_json benchCatalogue(int productCount) {
    const nlohmann::ordered_json model = sampleshop::SampleShop::defaultSeed()["products"][0];
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int number = 1; number <= productCount; ++number) {
        nlohmann::ordered_json product = model;
        product["id"] = number;
        product["sku"] = "P-" + std::to_string(number);
        product["slug"] = "p-" + std::to_string(number);
        list.push_back(std::move(product));
    }
    return {{"products", list}, {"orders", nlohmann::ordered_json::array()}};
}

}  // namespace norvan::bench
