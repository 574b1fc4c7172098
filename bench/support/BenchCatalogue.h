#pragma once

#include <nlohmann/json.hpp>

namespace norvan::bench {

// A shop's catalogue of `productCount` copies of the sample shop's first seed product, each with
// an id (1, 2, …), SKU (P-1, P-2, …) and slug of its own, so every answer has the size of a real
// one (about 1.9 KB a product); as a seed, {"products": […], "orders": []}.
nlohmann::ordered_json benchCatalogue(int productCount);

}  // namespace norvan::bench
