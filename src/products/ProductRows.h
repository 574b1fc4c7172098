#pragma once

#include "common/NameValueList.h"

#include <QString>
#include <optional>

namespace norvan::products {

// The values of a product line "sku;stock;taxable;weight;regular price;sale price;untracked[;name]"
// as the product rows of vleProdValue hold them.
struct ProductLineFields {
    std::optional<QString> sku;  // nothing for a line of blanks only
    QString manageStock;         // "true" or "false"
    QString stockQuantity;       // "null" when the stock is not tracked
    QString taxStatus;           // "taxable" or "none"
    QString weight;
    QString salePrice;     // the sale price sent
    QString chargedPrice;  // the price the shop will charge
    QString regularPrice;
    QString name;
    QString fault;  // "List index out of bounds (6)" for a line of one to six fields, "(0)" for a
                    // line of blanks only; the fields after the SKU are then empty
};
ProductLineFields readLineFields(const QString& text);

// Turns one product line into the product rows of vleProdValue: sku, manage_stock,
// stock_quantity, tax_status, weight, sale_price (twice: sent, charged), regular_price and, when
// given, name. Throws Error(fault) for a line too short, after the "sku" row has been added when
// the line has a SKU; `rows` keeps what was added.
void LoadingProds(const QString& text, common::NameValueList& rows);

// The rows vleProdValue shows for a line: as far as the line gives them.
common::NameValueList shownRows(const QString& line);

// A product line read for sending: its values, and why it cannot be sent when it cannot.
struct ReadProductLine {
    ProductLineFields fields;
    QString sku;    // as the line writes it
    QString key;    // comparableSku(sku)
    QString fault;  // "List index out of bounds (6)", "The line has no SKU.", or empty
};
ReadProductLine readProductLine(const QString& line);

// The SKU of a product line folded for comparison: lines of one SKU in any letter case update
// the same product. Empty when the line has no SKU.
QString skuKey(const QString& line);

// bLoadProd: the rows of the selected line of lstProdTextFile, no rows when none is selected.
void loadSelectedLine(const std::optional<QString>& selectedLine, common::NameValueList& rows);

}  // namespace norvan::products
