/*
 * Turns one REST call into an answer. answer matches the path to a Route, reads the JSON body, and
 * hands the call by route kind and method to the handlers for lists, items, product and variation
 * batches and refunds. Most handlers check the body's fields first, then the key's permission,
 * then whether the object exists; item reads and the edits of update check existence before
 * permission. Every change to the store goes through ShopCatalog's add and change, and answers
 * show copies of stored objects with links built on the call's origin.
 */
#include "ShopRoutes.h"

#include "AsciiText.h"
#include "OrderFields.h"
#include "OrderRefunds.h"
#include "ProductFields.h"
#include "QueryString.h"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <limits>
#include <optional>
#include <regex>
#include <variant>

namespace norvan::sampleshop {

namespace {

const std::string kNamespacePath = "/wp-json/wc/v3";
const std::string kCollectionMethods = "GET, POST";
const std::string kItemMethods = "GET, POST, PUT, PATCH, DELETE";
const std::string kBatchMethods = "POST, PUT, PATCH";
// per_page above 100 is refused, and the constructor clamps the configured page size to the same
// limit.
constexpr int kMaxPerPage = 100;
// Counted across the create, update and delete lists together.
constexpr std::size_t kMaxBatchItems = 100;

struct Route {
    enum class Kind {
        Index,
        Collection,
        Item,
        ProductBatch,
        Variation,
        VariationBatch,
        OrderRefunds
    } kind;
    Resource resource = Resource::Products;
    // Index and ProductBatch routes carry no ids.
    long long id = 0;        // of the item, or of the order whose refunds are asked for
    long long parentId = 0;  // of a variation's product
};

// WordPress matches routes on the path without its trailing slashes.
std::optional<Route> matchRoute(const std::string& path) {
    // Any path outside the namespace matches nothing, and answer gives rest_no_route for it.
    if (path.rfind(kNamespacePath, 0) != 0) return std::nullopt;
    std::string rest = path.substr(kNamespacePath.size());
    while (!rest.empty() && rest.back() == '/') rest.pop_back();
    if (rest.empty()) return Route{Route::Kind::Index};
    if (rest == "/products/batch") return Route{Route::Kind::ProductBatch};

    // An id is limited to 18 digits so that stoll cannot overflow; a longer id matches no route.
    static const std::regex variations(R"(/products/(\d{1,18})/variations/(batch|\d{1,18}))");
    std::smatch match;
    if (std::regex_match(rest, match, variations)) {
        const long long parentId = std::stoll(match[1].str());
        if (match[2] == "batch")
            return Route{Route::Kind::VariationBatch, Resource::Products, 0, parentId};
        return Route{Route::Kind::Variation, Resource::Products, std::stoll(match[2].str()),
                     parentId};
    }

    static const std::regex refunds(R"(/orders/(\d{1,18})/refunds)");
    if (std::regex_match(rest, match, refunds)) {
        return Route{Route::Kind::OrderRefunds, Resource::Orders, std::stoll(match[1].str())};
    }

    // "/products/0" still matches an item; the lookup of id 0 then fails with an invalid-id
    // answer.
    static const std::regex pattern(R"(/(products|orders)(?:/(\d{1,18}))?)");
    if (!std::regex_match(rest, match, pattern)) return std::nullopt;
    const Resource resource = match[1] == "products" ? Resource::Products : Resource::Orders;
    if (!match[2].matched) return Route{Route::Kind::Collection, resource};
    return Route{Route::Kind::Item, resource, std::stoll(match[2].str())};
}

std::string resourceName(Resource resource) {
    return resource == Resource::Products ? "products" : "orders";
}

RestAnswer noRoute() {
    return restError("rest_no_route", "No route was found matching the URL and request method.",
                     404);
}

// Reads answer 404 for an unknown id, edits 400.
RestAnswer invalidId(Resource resource, int status) {
    return restError(resource == Resource::Products ? "woocommerce_rest_product_invalid_id"
                                                    : "woocommerce_rest_shop_order_invalid_id",
                     "Invalid ID.", status);
}

RestAnswer invalidVariationId(int status) {
    return restError("woocommerce_rest_product_variation_invalid_id", "Invalid ID.", status);
}

bool isVariation(const nlohmann::ordered_json& product) {
    return textMember(product, "type") == "variation";
}

// The members a variation's own routes answer with, in their order.
const std::vector<std::string>& variationMembers() {
    static const std::vector<std::string> members = {"id",
                                                     "date_created",
                                                     "date_created_gmt",
                                                     "date_modified",
                                                     "date_modified_gmt",
                                                     "description",
                                                     "permalink",
                                                     "sku",
                                                     "price",
                                                     "regular_price",
                                                     "sale_price",
                                                     "date_on_sale_from",
                                                     "date_on_sale_from_gmt",
                                                     "date_on_sale_to",
                                                     "date_on_sale_to_gmt",
                                                     "on_sale",
                                                     "status",
                                                     "purchasable",
                                                     "virtual",
                                                     "downloadable",
                                                     "downloads",
                                                     "download_limit",
                                                     "download_expiry",
                                                     "tax_status",
                                                     "tax_class",
                                                     "manage_stock",
                                                     "stock_quantity",
                                                     "stock_status",
                                                     "backorders",
                                                     "backorders_allowed",
                                                     "backordered",
                                                     "low_stock_amount",
                                                     "weight",
                                                     "dimensions",
                                                     "shipping_class",
                                                     "shipping_class_id",
                                                     "image",
                                                     "attributes",
                                                     "menu_order",
                                                     "meta_data"};
    return members;
}

bool isJsonContentType(const std::string& contentType) {
    // Parameters after ';' are dropped, and the type is compared in lower case: "Application/JSON;
    // charset=utf-8" counts, "application/ld+json" counts through its "+json" suffix, "text/json"
    // does not.
    std::string type = lowerAscii(contentType.substr(0, contentType.find(';')));
    type.erase(0, type.find_first_not_of(" \t"));
    type.erase(type.find_last_not_of(" \t") + 1);
    return type == "application/json" || (type.rfind("application/", 0) == 0 && type.size() > 5 &&
                                          type.compare(type.size() - 5, 5, "+json") == 0);
}

// The members of a JSON body; an error answer when the body is not JSON. A body of another
// content type carries no members, as WordPress reads only JSON bodies as JSON.
std::variant<nlohmann::ordered_json, RestAnswer> bodyMembers(const RestCall& call) {
    // An empty body or a body of another type gives no members, not an error.
    if (call.body.empty() || !isJsonContentType(call.contentType)) {
        return nlohmann::ordered_json::object();
    }
    try {
        auto body = nlohmann::ordered_json::parse(call.body);
        // A JSON array or scalar parses but carries no members.
        return body.is_object() ? body : nlohmann::ordered_json::object();
    } catch (const nlohmann::ordered_json::parse_error& error) {
        // The parser's message decides between the codes and messages of PHP's JSON decoder: 5 for
        // bad UTF-8, 4 for any other syntax error.
        const bool badUtf8 = std::string(error.what()).find("UTF-8") != std::string::npos;
        return restError("rest_invalid_json", "Invalid JSON body passed.", 400,
                         {{"json_error_code", badUtf8 ? 5 : 4},
                          {"json_error_message",
                           badUtf8 ? "Malformed UTF-8 characters, possibly incorrectly encoded"
                                   : "Syntax error"}});
    }
}

// A positive whole number of a list's query, or the parameter that failed.
std::optional<InvalidParameter> readCount(const Parameters& query, const std::string& name,
                                          int& count, int maximum) {
    const std::string* text = findParameter(query, name);
    // An absent parameter leaves count at the value the caller gave.
    if (!text) return std::nullopt;
    // The text goes through the same Integer rule as body fields, so text that the rule refuses
    // returns its error unchanged.
    const auto check = checkFields({{name, *text}}, {{name, FieldType::Integer}});
    if (!check.invalid.empty()) return check.invalid.front();
    const long long value = check.values[name].get<long long>();
    // per_page=0 gives "per_page must be between 1 (inclusive) and 100 (inclusive)"; page has no
    // upper bound, so page=0 gives "page must be greater than or equal to 1".
    if (value < 1 || value > maximum) {
        return InvalidParameter{name, "rest_out_of_bounds",
                                maximum == std::numeric_limits<int>::max()
                                    ? name + " must be greater than or equal to 1"
                                    : name + " must be between 1 (inclusive) and " +
                                          std::to_string(maximum) + " (inclusive)"};
    }
    // The value is at most maximum, itself at most the largest int, so the cast keeps it.
    count = static_cast<int>(value);
    return std::nullopt;
}

// Which page of a list is asked for, and how many items a page holds.
struct Paging {
    int perPage;
    int page = 1;
};

// The query's per_page and page; the parameters that fail are added to invalid.
Paging readPaging(const Parameters& query, int perPage, std::vector<InvalidParameter>& invalid) {
    Paging paging{perPage};
    // Both parameters are read even when the first fails, so one answer can report both.
    if (auto error = readCount(query, "per_page", paging.perPage, kMaxPerPage)) {
        invalid.push_back(*error);
    }
    if (auto error = readCount(query, "page", paging.page, std::numeric_limits<int>::max())) {
        invalid.push_back(*error);
    }
    return paging;
}

// The asked page of a list, each object in its answer form, with the list's headers.
RestAnswer pageOf(
    const std::vector<const nlohmann::ordered_json*>& found, Paging paging,
    const std::function<nlohmann::ordered_json(const nlohmann::ordered_json&)>& answerForm) {
    const auto total = static_cast<long long>(found.size());
    // Rounds up: 23 objects at 10 a page make 3 pages, and none make 0.
    const long long totalPages = (total + paging.perPage - 1) / paging.perPage;
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    // Counted in long long because page may be as large as the largest int; a page past the end
    // gives an empty array with status 200 and the usual headers.
    const long long first = static_cast<long long>(paging.page - 1) * paging.perPage;
    for (long long i = first; i < total && i < first + paging.perPage; ++i) {
        items.push_back(answerForm(*found[static_cast<std::size_t>(i)]));
    }
    return {
        200,
        std::move(items),
        {{"X-WP-Total", std::to_string(total)}, {"X-WP-TotalPages", std::to_string(totalPages)}}};
}

std::optional<InvalidParameter> readStatusFilter(const Parameters& query,
                                                 std::vector<std::string>& statuses) {
    const std::string* text = findParameter(query, "status");
    // Without a status parameter the list stays empty, and matchesStatus then shows everything
    // except trashed objects.
    if (!text) return std::nullopt;
    std::vector<std::string> allowed = {"any", "trash"};
    allowed.insert(allowed.end(), orderStatuses().begin(), orderStatuses().end());
    // WordPress reads a list parameter as items separated by commas or blanks.
    statuses = splitText(*text, ", \t\r\n", false);
    for (std::size_t i = 0; i < statuses.size(); ++i) {
        // The first unknown item names the error by its position from 0: "processing,foo" fails as
        // status[1].
        if (std::find(allowed.begin(), allowed.end(), statuses[i]) == allowed.end()) {
            return InvalidParameter{"status", "rest_not_in_enum",
                                    notOneOfMessage("status[" + std::to_string(i) + "]", allowed)};
        }
    }
    return std::nullopt;
}

bool matchesStatus(const nlohmann::ordered_json& object, const std::vector<std::string>& wanted) {
    const std::string status = textMember(object, "status");
    // "any", or no filter at all, hides only trash, so trashed objects are listed only when
    // "trash" is asked for by name.
    if (wanted.empty() || std::find(wanted.begin(), wanted.end(), "any") != wanted.end()) {
        return status != "trash";
    }
    return std::find(wanted.begin(), wanted.end(), status) != wanted.end();
}

// The answer form of a stored object: its links (and a product's permalink) on this origin.
nlohmann::ordered_json presented(const nlohmann::ordered_json& object, Resource resource,
                                 const std::string& origin) {
    // Works on a copy, so the links never reach the stored object.
    nlohmann::ordered_json copy = object;
    const std::string collection = origin + kNamespacePath + "/" + resourceName(resource);
    // The permalink is rebuilt from the slug only for a product that has one.
    if (resource == Resource::Products && copy.contains("permalink")) {
        copy["permalink"] = origin + "/product/" + textMember(copy, "slug") + "/";
    }
    copy["_links"] = {
        {"self", {{{"href", collection + "/" + std::to_string(copy.value("id", 0LL))}}}},
        {"collection", {{{"href", collection}}}}};
    // A variation answered on the products routes also gets an "up" link to its parent product.
    if (resource == Resource::Products && isVariation(copy)) {
        copy["_links"]["up"] = {
            {{"href", collection + "/" + std::to_string(copy.value("parent_id", 0LL))}}};
    }
    return copy;
}

// A variation as its own routes answer it: fewer members, and links below its product.
nlohmann::ordered_json presentedVariation(const nlohmann::ordered_json& variation,
                                          const std::string& origin) {
    nlohmann::ordered_json answer = nlohmann::ordered_json::object();
    // Only the listed members are kept, in the list's order; an absent one stays absent, except
    // image, which becomes null.
    for (const std::string& member : variationMembers()) {
        const auto value = variation.find(member);
        if (value != variation.end()) answer[member] = *value;
    }
    if (!answer.contains("image")) answer["image"] = nullptr;
    const std::string product =
        origin + kNamespacePath + "/products/" + std::to_string(variation.value("parent_id", 0LL));
    answer["_links"] = {
        {"self",
         {{{"href", product + "/variations/" + std::to_string(variation.value("id", 0LL))}}}},
        {"collection", {{{"href", product + "/variations"}}}},
        {"up", {{{"href", product}}}}};
    return answer;
}

// A refund as its routes answer it, with links below its order.
nlohmann::ordered_json presentedRefund(const nlohmann::ordered_json& refund, long long orderId,
                                       const std::string& origin) {
    // The refund as stored, with links under the order the call named.
    nlohmann::ordered_json answer = refund;
    const std::string order = origin + kNamespacePath + "/orders/" + std::to_string(orderId);
    answer["_links"] = {
        {"self", {{{"href", order + "/refunds/" + std::to_string(refund.value("id", 0LL))}}}},
        {"collection", {{{"href", order + "/refunds"}}}},
        {"up", {{{"href", order}}}}};
    return answer;
}

RestAnswer withAllow(RestAnswer answer, const std::string& methods) {
    answer.headers.emplace_back("Allow", methods);
    return answer;
}

RestAnswer namespaceIndex(const std::string& origin) {
    nlohmann::ordered_json routes = nlohmann::ordered_json::object();
    for (const auto& [route, methods] :
         {std::pair{"", std::vector<std::string>{"GET"}},
          std::pair{"/products", std::vector<std::string>{"GET", "POST"}},
          std::pair{"/products/(?P<id>[\\d]+)",
                    std::vector<std::string>{"GET", "POST", "PUT", "PATCH"}},
          std::pair{"/products/batch", std::vector<std::string>{"POST", "PUT", "PATCH"}},
          std::pair{"/products/(?P<product_id>[\\d]+)/variations/(?P<id>[\\d]+)",
                    std::vector<std::string>{"GET", "POST", "PUT", "PATCH"}},
          std::pair{"/products/(?P<product_id>[\\d]+)/variations/batch",
                    std::vector<std::string>{"POST", "PUT", "PATCH"}},
          std::pair{"/orders", std::vector<std::string>{"GET"}},
          std::pair{"/orders/(?P<id>[\\d]+)",
                    std::vector<std::string>{"GET", "POST", "PUT", "PATCH"}},
          std::pair{"/orders/(?P<order_id>[\\d]+)/refunds",
                    std::vector<std::string>{"GET", "POST"}}}) {
        // Each route key carries "/wc/v3" before the pattern, and the namespace itself appears
        // under "/wc/v3" alone.
        routes[std::string("/wc/v3") + route] = {{"namespace", "wc/v3"}, {"methods", methods}};
    }
    return {200,
            {{"namespace", "wc/v3"},
             {"routes", routes},
             {"_links", {{"up", {{{"href", origin + "/wp-json/"}}}}}}},
            {}};
}

std::optional<RestAnswer> duplicateSku(const ShopCatalog& catalog, long long ownId,
                                       const nlohmann::ordered_json& values) {
    const std::string sku = textMember(values, "sku");
    // A product without a SKU is never refused as a duplicate.
    if (sku.empty()) return std::nullopt;
    // The product being saved is left out, so saving a product with its own SKU passes; a new
    // product passes 0 as ownId, so that any holder counts.
    const auto taken = [&](const std::string& candidate) -> const nlohmann::ordered_json* {
        for (const auto* product : catalog.productsWithSku({candidate})) {
            if (product->value("id", 0LL) != ownId) return product;
        }
        return nullptr;
    };
    const auto* holder = taken(sku);
    if (!holder) return std::nullopt;
    std::string unique;
    // Tries the SKU followed by -1, -2 and so on, up to the first that is free under the
    // collation: with "AB" and "ab-1" both taken, unique_sku is "AB-2".
    for (int index = 1; unique.empty() || taken(unique); ++index) {
        unique = sku + "-" + std::to_string(index);
    }
    return restError("product_invalid_sku", "Invalid or duplicated SKU.", 400,
                     {{"resource_id", holder->value("id", 0LL)}, {"unique_sku", unique}});
}

// PHP's empty(): what a create item's "id" must be for the shop to create a product.
bool isEmptyValue(const nlohmann::ordered_json& value) {
    // A create item without an id, or with null, false, 0, "" or "0", makes a product; any other
    // id is refused as an existing product.
    return value.is_null() || value == false || value == 0 || value == "" || value == "0";
}

// A batch item's place in the answer: the saved product, or the item's id with the error.
nlohmann::ordered_json batchEntry(const RestAnswer& answer, const nlohmann::ordered_json& id) {
    // A status below 300 puts the saved object in the batch answer; an error puts the item's id as
    // sent, next to the error body.
    if (answer.status < 300) return answer.body;
    return {{"id", id}, {"error", answer.body}};
}

// The items of one list of a batch body ("create", "update", "delete").
const nlohmann::ordered_json& batchList(const nlohmann::ordered_json& body, const char* list) {
    static const nlohmann::ordered_json kNone = nlohmann::ordered_json::array();
    const auto it = body.find(list);
    // A missing list, or one that is not an array, reads as the one shared empty array.
    return it != body.end() && it->is_array() ? *it : kNone;
}

// What every batch route checks first: the key's permission, then the number of items.
std::optional<RestAnswer> refusedBatch(const RestCall& call, const nlohmann::ordered_json& body) {
    // Permission is checked before the size, so an unauthenticated batch of 150 items gets 401 and
    // not 413.
    if (!call.authenticated) {
        return restError("woocommerce_rest_cannot_batch",
                         "Sorry, you are not allowed to batch manipulate this resource.", 401);
    }
    // The delete list counts toward the limit as well: 60 creates and 41 updates make 101 items
    // and get 413.
    if (batchList(body, "create").size() + batchList(body, "update").size() +
            batchList(body, "delete").size() >
        kMaxBatchItems) {
        return restError("woocommerce_rest_request_entity_too_large",
                         "Unable to accept more than " + std::to_string(kMaxBatchItems) +
                             " items for this request.",
                         413);
    }
    return std::nullopt;
}

// The entries of a batch's "update" list, each item saved by save(id, its members).
nlohmann::ordered_json updatedItems(
    const nlohmann::ordered_json& body,
    const std::function<RestAnswer(long long, const nlohmann::ordered_json&)>& save) {
    nlohmann::ordered_json entries = nlohmann::ordered_json::array();
    for (const auto& item : batchList(body, "update")) {
        // An item that is not an object, or has no id, gets a null id.
        const auto id = item.is_object() ? item.value("id", nlohmann::ordered_json())
                                         : nlohmann::ordered_json();
        const auto number = checkFields({{"id", id}}, {{"id", FieldType::Integer}});
        // An id the Integer rule refuses becomes 0, which no stored object has, so save answers an
        // invalid id, and the entry still shows the id as sent.
        const long long itemId = number.invalid.empty() ? number.values["id"].get<long long>() : 0;
        entries.push_back(batchEntry(save(itemId, uncheckedProductFields(item)), id));
    }
    return entries;
}

}  // namespace

ShopRoutes::ShopRoutes(ShopCatalog& catalog, int perPage)
    : catalog_(catalog), perPage_(std::clamp(perPage, 1, kMaxPerPage)) {}

RestAnswer ShopRoutes::answer(const RestCall& call, const std::string& now) {
    const auto route = matchRoute(call.path);
    const bool read = call.method == "GET" || call.method == "HEAD";
    const bool edit = call.method == "PUT" || call.method == "PATCH" || call.method == "POST";
    // The route is matched before the body is read, so a bad body on an unknown path gives 404 and
    // not 400.
    if (!route) return noRoute();

    // The body is read for every matched route and method, so invalid JSON with a JSON content
    // type gets 400 even on GET.
    auto members = bodyMembers(call);
    if (auto* error = std::get_if<RestAnswer>(&members)) return *error;
    const auto& body = std::get<nlohmann::ordered_json>(members);

    switch (route->kind) {
        case Route::Kind::Index:
            return read ? namespaceIndex(call.origin) : noRoute();
        case Route::Kind::Collection:
            // Every answer a matched method produces carries an Allow header, errors included; a
            // method the route does not take gets rest_no_route without one.
            if (read) return withAllow(list(route->resource, call), kCollectionMethods);
            // A POST to orders, or any other method on a collection, falls through to
            // rest_no_route.
            if (call.method == "POST" && route->resource == Resource::Products) {
                return withAllow(createProduct(call, body, now), kCollectionMethods);
            }
            return noRoute();
        case Route::Kind::Item:
            if (read) return withAllow(item(route->resource, route->id, call), kItemMethods);
            if (edit) {
                return withAllow(update(route->resource, route->id, call, body, now), kItemMethods);
            }
            return noRoute();
        case Route::Kind::ProductBatch:
            if (edit) return withAllow(batchProducts(call, body, now), kBatchMethods);
            return noRoute();
        case Route::Kind::Variation:
            if (read) {
                return withAllow(variation(route->parentId, route->id, call), kItemMethods);
            }
            if (edit) {
                return withAllow(updateVariation(route->parentId, route->id, call, body, now),
                                 kItemMethods);
            }
            return noRoute();
        case Route::Kind::VariationBatch:
            if (edit) {
                return withAllow(batchVariations(route->parentId, call, body, now), kBatchMethods);
            }
            return noRoute();
        case Route::Kind::OrderRefunds:
            if (read) return withAllow(refunds(route->id, call), kCollectionMethods);
            if (call.method == "POST") {
                return withAllow(createRefund(route->id, call, body, now), kCollectionMethods);
            }
            return noRoute();
    }
    // Reached only with a kind value outside the enum.
    return noRoute();
}

RestAnswer ShopRoutes::list(Resource resource, const RestCall& call) {
    std::vector<std::string> statuses;
    std::vector<InvalidParameter> invalid;
    const Paging paging = readPaging(call.query, perPage_, invalid);
    if (auto error = readStatusFilter(call.query, statuses)) invalid.push_back(*error);
    // Invalid parameters are answered before permission: an unauthenticated call with per_page=0
    // gets 400.
    if (!invalid.empty()) return invalidParameters(invalid);
    if (!call.authenticated) {
        return restError("woocommerce_rest_cannot_view", "Sorry, you cannot list resources.", 401);
    }

    // The shop ignores an empty sku (PHP's empty() holds for "" and "0").
    const std::string* sku = findParameter(call.query, "sku");
    std::vector<std::string> skus;
    // The shop's empty() holds for "" and "0", so either value searches nothing.
    if (resource == Resource::Products && sku && !sku->empty() && *sku != "0") {
        // "A,B" searches "A", "B" and the whole "A,B".
        skus = splitText(*sku, ",", true);
        // A list also looks for the whole text, so a SKU that holds a comma is found too.
        if (skus.size() > 1) skus.push_back(*sku);
    }

    // A list shows products only; a search by SKU finds their variations too.
    std::vector<const nlohmann::ordered_json*> found;
    for (const auto* object :
         skus.empty() ? catalog_.list(resource) : catalog_.productsWithSku(skus)) {
        // Variations are hidden only from an unfiltered product list; a SKU search shows them.
        if (skus.empty() && resource == Resource::Products && isVariation(*object)) continue;
        // The status filter applies after the SKU search as well.
        if (matchesStatus(*object, statuses)) found.push_back(object);
    }
    return pageOf(found, paging, [&](const nlohmann::ordered_json& object) {
        return presented(object, resource, call.origin);
    });
}

// The refunds the order lists, newest first; an unknown order has none.
RestAnswer ShopRoutes::refunds(long long orderId, const RestCall& call) {
    std::vector<InvalidParameter> invalid;
    const Paging paging = readPaging(call.query, perPage_, invalid);
    if (!invalid.empty()) return invalidParameters(invalid);
    if (!call.authenticated) {
        return restError("woocommerce_rest_cannot_view", "Sorry, you cannot list resources.", 401);
    }
    std::vector<const nlohmann::ordered_json*> found;
    if (const auto* order = catalog_.find(Resource::Orders, orderId)) {
        // Follows the order's own refunds list, which applyRefund keeps newest first; entries
        // whose id is not a stored refund are skipped.
        for (const auto& listed : order->value("refunds", nlohmann::ordered_json::array())) {
            const auto id = listed.is_object() ? listed.value("id", 0LL) : 0LL;
            if (const auto* refund = catalog_.find(Resource::Refunds, id)) found.push_back(refund);
        }
    }
    return pageOf(found, paging, [&](const nlohmann::ordered_json& refund) {
        return presentedRefund(refund, orderId, call.origin);
    });
}

RestAnswer ShopRoutes::createRefund(long long orderId, const RestCall& call,
                                    const nlohmann::ordered_json& body, const std::string& now) {
    // Fields, then permission, then the order, then the shop's refusal; nothing is stored until
    // all four have passed.
    const FieldCheck check = checkRefundFields(body);
    if (!check.invalid.empty()) return invalidParameters(check.invalid);
    if (!call.authenticated) {
        return restError("woocommerce_rest_cannot_create",
                         "Sorry, you are not allowed to create resources.", 401);
    }
    const auto* order = catalog_.find(Resource::Orders, orderId);
    if (!order) return restError("woocommerce_rest_invalid_order_id", "Invalid order ID.", 404);
    if (auto refusal = refusedRefund(*order, check.values)) return *refusal;
    // The refund takes its id from the shared sequence before it goes on the order's list, which
    // applyRefund builds from that id.
    const auto& refund = catalog_.add(Resource::Refunds, newRefund(check.values, now));
    // std::map keeps references to its elements valid across inserts, so refund still names the
    // stored object inside the edit.
    catalog_.change(Resource::Orders, orderId,
                    [&](nlohmann::ordered_json& stored) { applyRefund(stored, refund, now); });
    return {201, presentedRefund(refund, orderId, call.origin), {}};
}

RestAnswer ShopRoutes::item(Resource resource, long long id, const RestCall& call) {
    // Existence comes before permission here, so an unknown id gets 404 even without a valid key.
    const auto* object = catalog_.find(resource, id);
    if (!object) return invalidId(resource, 404);
    if (!call.authenticated) {
        return restError("woocommerce_rest_cannot_view", "Sorry, you cannot view this resource.",
                         401);
    }
    return {200, presented(*object, resource, call.origin), {}};
}

RestAnswer ShopRoutes::update(Resource resource, long long id, const RestCall& call,
                              const nlohmann::ordered_json& body, const std::string& now) {
    const FieldCheck check =
        resource == Resource::Products ? checkProductFields(body) : checkOrderFields(body);
    if (!check.invalid.empty()) return invalidParameters(check.invalid);

    const auto* object = catalog_.find(resource, id);
    // Without a valid key, an unknown id still gets the invalid-id answer (400) and not 401.
    if (object && !call.authenticated) {
        return restError("woocommerce_rest_cannot_edit",
                         "Sorry, you are not allowed to edit this resource.", 401);
    }
    if (resource == Resource::Products) return saveProduct(id, check.values, call.origin, now);
    if (!object) return invalidId(resource, 400);
    catalog_.change(resource, id, [&](nlohmann::ordered_json& order) {
        applyOrderFields(order, check.values, now);
    });
    // object points at the stored order, so the answer shows the order as changed.
    return {200, presented(*object, resource, call.origin), {}};
}

RestAnswer ShopRoutes::saveProduct(long long id, const nlohmann::ordered_json& values,
                                   const std::string& origin, const std::string& now) {
    const auto* product = catalog_.find(Resource::Products, id);
    if (!product) return invalidId(Resource::Products, 400);
    // A variation id on the plain products route is refused with 404 and left unchanged.
    if (isVariation(*product)) {
        return restError("woocommerce_rest_invalid_product_id",
                         "To manipulate product variations you should use the "
                         "/products/&lt;product_id&gt;/variations/&lt;id&gt; endpoint.",
                         404);
    }
    // The SKU is checked before any change, so a refused SKU leaves the product as it was.
    if (auto error = duplicateSku(catalog_, id, values)) return *error;
    catalog_.change(Resource::Products, id, [&](nlohmann::ordered_json& stored) {
        applyProductFields(stored, values, now);
    });
    return {200, presented(*product, Resource::Products, origin), {}};
}

const nlohmann::ordered_json* ShopRoutes::findVariation(long long parentId, long long id) const {
    const auto* variation = catalog_.find(Resource::Products, id);
    // A variation asked for under another product's id counts as not found.
    if (!variation || !isVariation(*variation) || variation->value("parent_id", 0LL) != parentId)
        return nullptr;
    return variation;
}

RestAnswer ShopRoutes::variation(long long parentId, long long id, const RestCall& call) {
    const auto* found = findVariation(parentId, id);
    if (!found) return invalidVariationId(404);
    if (!call.authenticated) {
        return restError("woocommerce_rest_cannot_view", "Sorry, you cannot view this resource.",
                         401);
    }
    return {200, presentedVariation(*found, call.origin), {}};
}

RestAnswer ShopRoutes::updateVariation(long long parentId, long long id, const RestCall& call,
                                       const nlohmann::ordered_json& body, const std::string& now) {
    const FieldCheck check = checkProductFields(body);
    if (!check.invalid.empty()) return invalidParameters(check.invalid);
    // Unlike update, permission comes before the lookup, so an unauthenticated call gets 401 even
    // for an unknown variation.
    if (!call.authenticated) {
        return restError("woocommerce_rest_cannot_edit",
                         "Sorry, you are not allowed to edit this resource.", 401);
    }
    return saveVariation(parentId, id, check.values, call.origin, now);
}

// A variation's price is its own; its product's price becomes the lowest of its variations'.
RestAnswer ShopRoutes::saveVariation(long long parentId, long long id,
                                     const nlohmann::ordered_json& values,
                                     const std::string& origin, const std::string& now) {
    const auto* found = findVariation(parentId, id);
    // Same checks as the single route, used by the batch as well, which skips the field check.
    if (!found) return invalidVariationId(400);
    if (auto error = duplicateSku(catalog_, id, values)) return *error;
    catalog_.change(Resource::Products, id, [&](nlohmann::ordered_json& stored) {
        applyProductFields(stored, values, now);
    });
    // The parent's price is worked out again after each saved variation, but only when the parent
    // is stored.
    if (catalog_.find(Resource::Products, parentId)) {
        catalog_.change(Resource::Products, parentId, [&](nlohmann::ordered_json& parent) {
            parent["price"] = lowestPrice(parent);
        });
    }
    return {200, presentedVariation(*found, origin), {}};
}

std::string ShopRoutes::lowestPrice(const nlohmann::ordered_json& parent) const {
    std::string lowest;
    // Walks the parent's "variations" ids; ids that are not integers, unknown ids and empty prices
    // are skipped. Prices are compared as numbers but the text is kept: "1200" and "950" give
    // "950". With no priced variation the result is "".
    for (const auto& id : parent.value("variations", nlohmann::ordered_json::array())) {
        const auto* variation = id.is_number_integer()
                                    ? catalog_.find(Resource::Products, id.get<long long>())
                                    : nullptr;
        const std::string price = variation ? textMember(*variation, "price") : "";
        if (!price.empty() && (lowest.empty() || std::strtod(price.c_str(), nullptr) <
                                                     std::strtod(lowest.c_str(), nullptr)))
            lowest = price;
    }
    return lowest;
}

RestAnswer ShopRoutes::addProduct(const nlohmann::ordered_json& values, const std::string& origin,
                                  const std::string& now) {
    if (auto error = duplicateSku(catalog_, 0, values)) return *error;
    // The template supplies every member a new product has; the sent fields are put over it, and
    // the id comes from add.
    nlohmann::ordered_json product = productTemplate(now);
    applyProductFields(product, values, now);
    const auto& stored = catalog_.add(Resource::Products, std::move(product));
    const std::string self =
        origin + kNamespacePath + "/products/" + std::to_string(stored.value("id", 0LL));
    // Location points at the new product's own route, like self in its links.
    return {201, presented(stored, Resource::Products, origin), {{"Location", self}}};
}

RestAnswer ShopRoutes::createProduct(const RestCall& call, const nlohmann::ordered_json& body,
                                     const std::string& now) {
    const FieldCheck check = checkProductFields(body);
    if (!check.invalid.empty()) return invalidParameters(check.invalid);
    if (!call.authenticated) {
        return restError("woocommerce_rest_cannot_create",
                         "Sorry, you are not allowed to create resources.", 401);
    }
    return addProduct(check.values, call.origin, now);
}

// The shop takes each item as its single call would, but without the schema check, and answers
// 200 with the items in the order sent: creations first, then updates.
RestAnswer ShopRoutes::batchProducts(const RestCall& call, const nlohmann::ordered_json& body,
                                     const std::string& now) {
    if (auto refusal = refusedBatch(call, body)) return *refusal;
    nlohmann::ordered_json answer = nlohmann::ordered_json::object();
    for (const auto& item : batchList(body, "create")) {
        const auto id = item.is_object() ? item.value("id", nlohmann::ordered_json())
                                         : nlohmann::ordered_json();
        // Each item is taken through addProduct as a single create would be, but without the
        // schema check; an item that carries a non-empty id is refused instead.
        const RestAnswer created = isEmptyValue(id)
                                       ? addProduct(uncheckedProductFields(item), call.origin, now)
                                       : restError("woocommerce_rest_product_exists",
                                                   "Cannot create existing product.", 400);
        // An entry for a refused create shows id 0.
        answer["create"].push_back(batchEntry(created, 0));
    }
    // An "update" member appears in the answer only when the body sent updates.
    if (!batchList(body, "update").empty()) {
        answer["update"] =
            updatedItems(body, [&](long long id, const nlohmann::ordered_json& values) {
                return saveProduct(id, values, call.origin, now);
            });
    }
    // PHP writes an empty array as [].
    if (answer.empty()) answer = nlohmann::ordered_json::array();
    return {200, std::move(answer), {}};
}

// The variations' batch route of one product takes updates (the program creates none).
RestAnswer ShopRoutes::batchVariations(long long parentId, const RestCall& call,
                                       const nlohmann::ordered_json& body, const std::string& now) {
    if (auto refusal = refusedBatch(call, body)) return *refusal;
    const nlohmann::ordered_json updated =
        updatedItems(body, [&](long long id, const nlohmann::ordered_json& values) {
            return saveVariation(parentId, id, values, call.origin, now);
        });
    // With no updates the answer is [], as PHP writes an empty array.
    if (updated.empty()) return {200, nlohmann::ordered_json::array(), {}};
    return {200, {{"update", updated}}, {}};
}

}  // namespace norvan::sampleshop
