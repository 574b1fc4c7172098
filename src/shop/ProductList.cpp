#include "ProductList.h"

#include "AnswerDocument.h"

#include <QLocale>

namespace norvan::shop {

namespace {

using simdjson::dom::element;

// A member's value as the text a field keeps; nothing for a value of another kind than the shop
// sends there, which leaves the field as it was.
using FieldText = std::optional<QString> (*)(element value);

// A whole number of 64 signed bits in decimal.
std::optional<QString> wholeNumberText(element value) {
    const std::optional<qint64> number = wholeNumberOf(value);
    if (!number) return std::nullopt;
    return QString::number(*number);
}

// A held value as the answer gives it, whatever its kind: a number's text (a whole number in
// decimal, a fraction as the shortest text that reads back the same), "true" or "false", "null".
std::optional<QString> valueText(element value) {
    uint64_t large = 0;
    double fraction = 0;
    bool truth = false;
    switch (value.type()) {
        case simdjson::dom::element_type::STRING:
            return stringOf(value);
        case simdjson::dom::element_type::INT64:
            return wholeNumberText(value);
        case simdjson::dom::element_type::UINT64:
            if (value.get(large) != simdjson::SUCCESS) return std::nullopt;
            return QString::number(large);
        case simdjson::dom::element_type::DOUBLE:
            if (value.get(fraction) != simdjson::SUCCESS) return std::nullopt;
            return QString::number(fraction, 'g', QLocale::FloatingPointShortest);
        case simdjson::dom::element_type::BOOL:
            if (value.get(truth) != simdjson::SUCCESS) return std::nullopt;
            return truth ? QStringLiteral("true") : QStringLiteral("false");
        case simdjson::dom::element_type::NULL_VALUE:
            return QStringLiteral("null");
        default:
            return std::nullopt;  // an object or an array: nothing a line writes
    }
}

struct ProductField {
    std::string_view name;
    QString ListedProduct::*field;
    FieldText text;
};

// The members taken of each product, a product's or a variation's alike.
constexpr ProductField kProductFields[] = {
    {"id", &ListedProduct::id, wholeNumberText},
    {"sku", &ListedProduct::sku, stringOf},
    {"type", &ListedProduct::type, stringOf},
    {"parent_id", &ListedProduct::parentId, wholeNumberText},
};

struct HeldField {
    std::string_view name;
    std::optional<QString> HeldValues::*field;
};

// The members a product line writes.
constexpr HeldField kHeldFields[] = {
    {"stock_quantity", &HeldValues::stockQuantity}, {"manage_stock", &HeldValues::manageStock},
    {"tax_status", &HeldValues::taxStatus},         {"weight", &HeldValues::weight},
    {"regular_price", &HeldValues::regularPrice},   {"sale_price", &HeldValues::salePrice},
};

// A member named twice counts as the shop's PHP would read it: the later value.
ListedProduct productOf(simdjson::dom::object object) {
    ListedProduct product;
    for (const auto [name, value] : object) {
        for (const ProductField& member : kProductFields) {
            if (name != member.name) continue;
            if (std::optional<QString> text = member.text(value)) product.*member.field = *text;
        }
        for (const HeldField& member : kHeldFields)
            if (name == member.name) product.held.*member.field = valueText(value);
    }
    return product;
}

}  // namespace

std::optional<QList<ListedProduct>> readProductList(const QByteArray& answer) {
    const AnswerDocument document(answer);
    if (!document.root()) return std::nullopt;
    QList<ListedProduct> products;
    simdjson::dom::array list;
    if (document.root()->get(list) != simdjson::SUCCESS) return products;
    for (const element item : list) {
        simdjson::dom::object object;
        if (item.get(object) == simdjson::SUCCESS) products.append(productOf(object));
    }
    return products;
}

}  // namespace norvan::shop
