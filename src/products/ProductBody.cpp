#include "ProductBody.h"

#include "common/Error.h"

#include <algorithm>

namespace norvan::products {

namespace {

bool allDigits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The text after a leading "+" or "-".
QStringView unsignedPart(QStringView text) {
    return text.startsWith(u'+') || text.startsWith(u'-') ? text.mid(1) : text;
}

bool isDecimalInteger(const QString& text) {
    const QStringView digits = unsignedPart(text);
    return !digits.isEmpty() && allDigits(digits);
}

int toInteger(const QString& text) {
    bool inRange = false;
    const int value = isDecimalInteger(text) ? text.toInt(&inRange, 10) : 0;
    if (!inRange) throw Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

void addProductMembers(shop::JsonBody& body, const LineValues& values, const QString& sku) {
    body.add(QStringLiteral("sku"), sku);
    if (values.stockQuantity)
        body.add(QStringLiteral("stock_quantity"), *values.stockQuantity);
    else
        body.addNull(QStringLiteral("stock_quantity"));
    body.add(QStringLiteral("manage_stock"), values.manageStock);
    body.add(QStringLiteral("tax_status"), values.taxStatus);
    body.add(QStringLiteral("weight"), values.weight);
    body.add(QStringLiteral("regular_price"), values.regularPrice);
    body.add(QStringLiteral("sale_price"), values.salePrice);
}

// A decimal number as its sign and the digits before and after its point, less the zeros that do
// not change its value, so that equal numbers read the same however they are written; read in
// the text's own characters. Nothing for any other text.
struct DecimalNumber {
    bool negative = false;
    QStringView whole;
    QStringView fraction;

    bool operator==(const DecimalNumber& other) const {
        return negative == other.negative && whole == other.whole && fraction == other.fraction;
    }
};

std::optional<DecimalNumber> decimalNumber(QStringView text) {
    DecimalNumber number;
    number.negative = text.startsWith(u'-');
    text = unsignedPart(text);
    const qsizetype point = text.indexOf(u'.');
    number.whole = point < 0 ? text : text.left(point);
    number.fraction = point < 0 ? QStringView() : text.mid(point + 1);
    if ((number.whole.isEmpty() && number.fraction.isEmpty()) || !allDigits(number.whole) ||
        !allDigits(number.fraction))
        return std::nullopt;
    while (number.whole.startsWith(u'0')) number.whole = number.whole.mid(1);
    while (number.fraction.endsWith(u'0')) number.fraction.chop(1);
    if (number.whole.isEmpty() && number.fraction.isEmpty()) number.negative = false;  // -0 is 0
    return number;
}

// Numbers are the same when their values are; other texts when they are equal.
bool sameNumber(const std::optional<QString>& held, const QString& line) {
    if (!held) return false;
    const std::optional<DecimalNumber> heldNumber = decimalNumber(*held);
    const std::optional<DecimalNumber> lineNumber = decimalNumber(line);
    if (heldNumber && lineNumber) return *heldNumber == *lineNumber;
    return *held == line;
}

}  // namespace

LineValues lineValues(const ProductLineFields& fields) {
    LineValues values;
    if (fields.stockQuantity != u"null") values.stockQuantity = toInteger(fields.stockQuantity);
    // An untracked stock is sent as untracked: claiming to track a null quantity makes the shop
    // set the stock to 0 and the product out of stock.
    values.manageStock = fields.manageStock == u"true";
    values.taxStatus = fields.taxStatus;
    values.weight = fields.weight;
    values.regularPrice = fields.regularPrice;
    values.salePrice = fields.salePrice;
    return values;
}

bool holdsValues(const shop::HeldValues& held, const LineValues& line) {
    const bool sameStock =
        line.stockQuantity ? sameNumber(held.stockQuantity, QString::number(*line.stockQuantity))
                           : held.stockQuantity == u"null";
    return sameStock &&
           held.manageStock ==
               (line.manageStock ? QStringLiteral("true") : QStringLiteral("false")) &&
           held.taxStatus == line.taxStatus && sameNumber(held.weight, line.weight) &&
           sameNumber(held.regularPrice, line.regularPrice) &&
           sameNumber(held.salePrice, line.salePrice);
}

shop::JsonBody productBody(const LineValues& values, const QString& sku) {
    shop::JsonBody body;
    addProductMembers(body, values, sku);
    return body;
}

shop::JsonBody batchItemBody(const QString& id, const LineValues& values, const QString& sku) {
    shop::JsonBody body;
    body.add(QStringLiteral("id"), id.toLongLong());
    addProductMembers(body, values, sku);
    return body;
}

}  // namespace norvan::products
