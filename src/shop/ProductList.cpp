#include "ProductList.h"

#include "AnswerDocument.h"

namespace norvan::shop {

namespace {

using simdjson::dom::element;

// A member's value as the text a field keeps; nothing for a value of another kind than the shop
// sends there, which leaves the field as it was.
using FieldText = std::optional<QString> (*)(element value);

std::optional<QString> stringText(element value) {
    std::string_view text;
    if (value.get(text) != simdjson::SUCCESS) return std::nullopt;
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// A whole number of 64 signed bits in decimal.
std::optional<QString> wholeNumberText(element value) {
    int64_t number = 0;
    if (value.get(number) != simdjson::SUCCESS) return std::nullopt;
    return QString::number(number);
}

struct ProductField {
    std::string_view name;
    QString ListedProduct::*field;
    FieldText text;
};

// The members taken of each product, a product's or a variation's alike.
constexpr ProductField kProductFields[] = {
    {"id", &ListedProduct::id, wholeNumberText},
    {"sku", &ListedProduct::sku, stringText},
    {"type", &ListedProduct::type, stringText},
    {"parent_id", &ListedProduct::parentId, wholeNumberText},
};

// A member named twice counts as the shop's PHP would read it: the later value.
ListedProduct productOf(simdjson::dom::object object) {
    ListedProduct product;
    for (const auto [name, value] : object) {
        for (const ProductField& member : kProductFields) {
            if (name != member.name) continue;
            if (std::optional<QString> text = member.text(value)) product.*member.field = *text;
        }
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
