#include "ProductRows.h"

#include "ProductLookup.h"
#include "common/DelimitedText.h"
#include "common/Error.h"

#include <QStringList>

namespace norvan::products {

namespace {

// The accounting program writes its flags in any letter case, folded on A to Z only.
bool isWordIgnoringAsciiCase(const QString& text, QStringView word) {
    if (text.size() != word.size()) return false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char16_t c = text.at(i).unicode();
        if (c >= u'A' && c <= u'Z') c += u'a' - u'A';
        if (c != word.at(i).unicode()) return false;
    }
    return true;
}

bool isTaxable(const QString& flag) {
    return isWordIgnoringAsciiCase(flag, u"true") || flag == u"1";
}

bool isStockTracked(const QString& untrackedFlag) {
    return untrackedFlag.isEmpty() || untrackedFlag == u"0" ||
           isWordIgnoringAsciiCase(untrackedFlag, u"false");
}

class LineFields {
  public:
    explicit LineFields(const QString& text) : fields_(common::splitDelimited(text, u';')) {}

    const QString& at(int index) const {
        if (index >= fields_.size())
            throw Error(QStringLiteral("List index out of bounds (%1)").arg(index));
        return fields_.at(index);
    }
    QString optional(int index) const { return fields_.value(index); }

  private:
    QStringList fields_;
};

}  // namespace

ProductLineFields readLineFields(const QString& text) {
    ProductLineFields read;
    try {
        const LineFields fields(text);
        // Fields are read in the order 0, 6, 1, 2, 3, 5, 4: a short line fails at field 6 right
        // after its SKU.
        read.sku = fields.at(0);
        const bool tracked = isStockTracked(fields.at(6));
        read.manageStock = tracked ? QStringLiteral("true") : QStringLiteral("false");
        read.stockQuantity = tracked ? fields.at(1) : QStringLiteral("null");
        read.taxStatus =
            isTaxable(fields.at(2)) ? QStringLiteral("taxable") : QStringLiteral("none");
        read.weight = fields.at(3);
        const QString& salePrice = fields.at(5);
        const QString& regularPrice = fields.at(4);
        if (!salePrice.isEmpty()) {
            read.salePrice = salePrice;
            read.chargedPrice = salePrice;
            read.regularPrice = regularPrice;
        } else if (!regularPrice.isEmpty()) {
            read.chargedPrice = regularPrice;
            read.regularPrice = regularPrice;
        } else {
            read.chargedPrice = QStringLiteral("0");
            read.regularPrice = QStringLiteral("0");
        }
        read.name = fields.optional(7);
    } catch (const Error& error) {
        // Only the SKU is read before the first field that can be missing.
        read.fault = error.message();
    }
    return read;
}

void LoadingProds(const QString& text, common::NameValueList& rows) {
    rows.clear();
    const ProductLineFields fields = readLineFields(text);
    if (fields.sku) rows.addPair(QStringLiteral("sku"), *fields.sku);
    if (!fields.fault.isEmpty()) throw Error(fields.fault);
    rows.addPair(QStringLiteral("manage_stock"), fields.manageStock);
    rows.addPair(QStringLiteral("stock_quantity"), fields.stockQuantity);
    rows.addPair(QStringLiteral("tax_status"), fields.taxStatus);
    rows.addPair(QStringLiteral("weight"), fields.weight);
    // The first "sale_price" row is the one sent; the second shows the price the shop will
    // charge.
    rows.addPair(QStringLiteral("sale_price"), fields.salePrice);
    rows.addPair(QStringLiteral("sale_price"), fields.chargedPrice);
    rows.addPair(QStringLiteral("regular_price"), fields.regularPrice);
    if (!fields.name.isEmpty()) rows.addPair(QStringLiteral("name"), fields.name);
}

common::NameValueList shownRows(const QString& line) {
    common::NameValueList rows;
    try {
        LoadingProds(line, rows);
    } catch (const Error&) {
        // The rows as far as the line gave them; the run reports the line's fault.
    }
    return rows;
}

ReadProductLine readProductLine(const QString& line) {
    ReadProductLine read{.fields = readLineFields(line), .sku = {}, .key = {}, .fault = {}};
    read.sku = read.fields.sku.value_or(QString());
    read.key = comparableSku(read.sku);
    read.fault = read.fields.fault;
    // Asked for no SKU, a shop answers with every product.
    if (read.fault.isEmpty() && read.sku.trimmed().isEmpty())
        read.fault = QStringLiteral("The line has no SKU.");
    return read;
}

QString skuKey(const QString& line) {
    return common::firstDelimitedField(line, u';').toCaseFolded();
}

void loadSelectedLine(const std::optional<QString>& selectedLine, common::NameValueList& rows) {
    rows.clear();
    if (selectedLine) LoadingProds(*selectedLine, rows);
}

}  // namespace norvan::products
