#pragma once

#include "ProductRows.h"
#include "shop/JsonBody.h"
#include "shop/ProductList.h"

#include <QString>
#include <optional>

namespace norvan::products {

// The values a product line writes to its product, as its body carries them.
struct LineValues {
    std::optional<qint64> stockQuantity;  // nothing: null, an untracked stock
    bool manageStock = false;
    QString taxStatus;
    QString weight;
    QString regularPrice;
    QString salePrice;
};

// The values a line's fields write: the stock quantity a whole number, or null for "null"; the
// rest as the line's text. Throws Error("'<text>' is not a valid integer value") when a tracked
// stock quantity is not a 32-bit whole number in decimal digits.
LineValues lineValues(const ProductLineFields& fields);

// Whether the shop holds every value the line writes, so that writing it would change nothing:
// stock_quantity, weight and prices compared as numbers ("0.5" and "0.50", "155000" and
// "155000.00" are the same; an empty text equals an empty text only), tax_status as text,
// manage_stock as a truth value. A value the shop's answer lacked never matches.
bool holdsValues(const shop::HeldValues& held, const LineValues& line);

// The update body of one product: sku, then the line's values in the order stock_quantity,
// manage_stock, tax_status, weight, regular_price, sale_price. sku is the found product's SKU as
// the shop spells it, so that an update never renames it to the line's letter case or Yeh.
shop::JsonBody productBody(const LineValues& values, const QString& sku);

// An item of a products/batch call: "id" (the product's, as a number) and then the members of
// productBody.
shop::JsonBody batchItemBody(const QString& id, const LineValues& values, const QString& sku);

}  // namespace norvan::products
