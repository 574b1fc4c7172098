/*
 * Holds the shop's products, orders and refunds in three maps keyed by id, with a single id
 * counter for all three, plus an index from each product's SKU collation key to product ids. add,
 * change and remove are the only members that change stored objects, and each one files or unfiles
 * a product's SKU, which keeps productsWithSku in step with the products. list and productsWithSku
 * both sort with listedBefore, so a search by SKU gives products in the same order as the full
 * list.
 */
#include "ShopCatalog.h"

#include "BodyFields.h"
#include "SkuCollation.h"

#include <algorithm>
#include <stdexcept>

namespace norvan::sampleshop {

namespace {

// Whether a comes before b in the shop's lists.
bool listedBefore(Resource resource, long long idA, const nlohmann::ordered_json& a, long long idB,
                  const nlohmann::ordered_json& b) {
    // Dates are compared as text, the larger text first. Equal dates fall back to the id: products
    // 5 and 9 created together list 5 first, while orders 5 and 9 list 9 first.
    const std::string dateA = textMember(a, "date_created");
    const std::string dateB = textMember(b, "date_created");
    if (dateA != dateB) return dateA > dateB;
    return resource == Resource::Products ? idA < idB : idA > idB;
}

}  // namespace

ShopCatalog::ShopCatalog(const nlohmann::ordered_json& seed) {
    // Members other than products and orders are ignored, and either of those two may be absent.
    if (!seed.is_object()) throw std::runtime_error("the shop's seed is not a JSON object");
    for (const auto& [member, resource] :
         {std::pair{"products", Resource::Products}, std::pair{"orders", Resource::Orders}}) {
        const auto it = seed.find(member);
        if (it == seed.end()) continue;
        if (!it->is_array()) {
            throw std::runtime_error(std::string("the seed's \"") + member + "\" is not an array");
        }
        // Each seeded object goes through add, so it keeps a positive id or gets a new one, and a
        // product is filed under its SKU.
        for (const auto& object : *it) add(resource, object);
    }
}

std::map<long long, nlohmann::ordered_json>& ShopCatalog::objects(Resource resource) {
    return resource == Resource::Products ? products_
           : resource == Resource::Orders ? orders_
                                          : refunds_;
}

const std::map<long long, nlohmann::ordered_json>& ShopCatalog::objects(Resource resource) const {
    return resource == Resource::Products ? products_
           : resource == Resource::Orders ? orders_
                                          : refunds_;
}

const nlohmann::ordered_json* ShopCatalog::find(Resource resource, long long id) const {
    const auto& map = objects(resource);
    const auto it = map.find(id);
    return it == map.end() ? nullptr : &it->second;
}

void ShopCatalog::change(Resource resource, long long id,
                         const std::function<void(nlohmann::ordered_json&)>& edit) {
    // at() throws std::out_of_range for an unknown id, so callers look the object up first.
    edit(objects(resource).at(id));
    if (resource == Resource::Products) indexSku(id);
}

std::vector<const nlohmann::ordered_json*> ShopCatalog::list(Resource resource) const {
    // The map key is carried along with each object, so ties are broken by the id the object is
    // stored under and not by its "id" member.
    std::vector<std::pair<long long, const nlohmann::ordered_json*>> entries;
    for (const auto& [id, object] : objects(resource)) entries.emplace_back(id, &object);
    std::sort(entries.begin(), entries.end(), [&](const auto& a, const auto& b) {
        return listedBefore(resource, a.first, *a.second, b.first, *b.second);
    });
    std::vector<const nlohmann::ordered_json*> list;
    for (const auto& entry : entries) list.push_back(entry.second);
    return list;
}

std::vector<const nlohmann::ordered_json*> ShopCatalog::productsWithSku(
    const std::vector<std::string>& skus) const {
    // A set drops a product found under several of the asked SKUs, so it appears only once.
    std::set<long long> ids;
    for (const std::string& sku : skus) {
        const auto filed = idsBySku_.find(skuCollationKey(sku));
        if (filed != idsBySku_.end()) ids.insert(filed->second.begin(), filed->second.end());
    }
    std::vector<long long> found(ids.begin(), ids.end());
    std::sort(found.begin(), found.end(), [&](long long a, long long b) {
        return listedBefore(Resource::Products, a, products_.at(a), b, products_.at(b));
    });
    std::vector<const nlohmann::ordered_json*> products;
    for (const long long id : found) products.push_back(&products_.at(id));
    return products;
}

// Files the product under its SKU as it is now, taking it out from under the one before.
void ShopCatalog::indexSku(long long id) {
    const std::string key = skuCollationKey(textMember(products_.at(id), "sku"));
    const auto filed = skuKeyOfId_.find(id);
    // The product is already filed under the same key, so nothing moves.
    if (filed != skuKeyOfId_.end() && filed->second == key) return;
    unindexSku(id);
    idsBySku_[key].insert(id);
    skuKeyOfId_[id] = key;
}

void ShopCatalog::unindexSku(long long id) {
    const auto filed = skuKeyOfId_.find(id);
    if (filed == skuKeyOfId_.end()) return;
    const auto ids = idsBySku_.find(filed->second);
    ids->second.erase(id);
    // Sets that become empty are erased, so idsBySku_ holds only keys that have products.
    if (ids->second.empty()) idsBySku_.erase(ids);
    skuKeyOfId_.erase(filed);
}

void ShopCatalog::remove(Resource resource, long long id) {
    // An unknown id leaves both the index and the map unchanged.
    if (resource == Resource::Products) unindexSku(id);
    objects(resource).erase(id);
}

const nlohmann::ordered_json& ShopCatalog::add(Resource resource, nlohmann::ordered_json object) {
    if (!object.is_object()) throw std::runtime_error("a shop object is not a JSON object");
    long long id = 0;
    // Only an integer "id" is kept; a string id, a negative id or no id at all leads to a new one.
    if (const auto it = object.find("id"); it != object.end() && it->is_number_integer()) {
        id = it->get<long long>();
    }
    if (id <= 0) {
        // The counter is shared, so a new product or refund never takes an id that an order
        // already has.
        id = lastId_ + 1;
        // "id" comes first, as in the shop's answers.
        nlohmann::ordered_json withId = {{"id", id}};
        for (auto& [name, value] : object.items()) {
            if (name != "id") withId[name] = std::move(value);
        }
        object = std::move(withId);
    }
    // This keeps the counter past every id given explicitly: with seeded ids 40 and 7, the next
    // new object gets 41.
    lastId_ = std::max(lastId_, id);
    // An object of this resource that has the same id is overwritten.
    auto& stored = objects(resource)[id];
    stored = std::move(object);
    if (resource == Resource::Products) indexSku(id);
    return stored;
}

}  // namespace norvan::sampleshop
