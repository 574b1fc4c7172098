#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace norvan::shop {

// What the shop holds of the members a product line writes, each as the answer gives it: a
// number's or a string's text, "true" or "false", "null"; nothing where the answer lacks it.
struct HeldValues {
    std::optional<QString> stockQuantity;
    std::optional<QString> manageStock;
    std::optional<QString> taxStatus;
    std::optional<QString> weight;
    std::optional<QString> regularPrice;
    std::optional<QString> salePrice;

    bool operator==(const HeldValues&) const = default;
};

// A product of a product list answer (a SKU lookup): what the product run needs of it.
struct ListedProduct {
    QString id;        // decimal text; "" when the product has no whole-number "id"
    QString sku;       // "" when it has none
    QString type;      // "simple", "variable", "variation", ...
    QString parentId;  // a variation's product; "" or "0" for any other
    HeldValues held{};

    // A variation, written through its product's variations route.
    bool isVariation() const {
        return type == u"variation" && !parentId.isEmpty() && parentId != u"0";
    }
    bool operator==(const ListedProduct&) const = default;
};

// The shop's answer to a product list call: the products in the shop's order, or the failure of
// the call, a text that begins with "Error: ".
struct ProductList {
    QString failure;
    QList<ListedProduct> products;
};

// The products of a list answer, a JSON array of product objects: each one's own "id" (a whole
// number), "sku", "type" (strings) and "parent_id" (a whole number), and the values it holds of
// "stock_quantity", "manage_stock", "tax_status", "weight", "regular_price" and "sale_price";
// members of nested objects are not the product's. An answer that is JSON but not an array lists
// none. Nothing when the answer is not JSON (AnswerDocument); throws Error(jsonTooDeepMessage())
// for one nested deeper than kMaxJsonDepth.
std::optional<QList<ListedProduct>> readProductList(const QByteArray& answer);

}  // namespace norvan::shop
