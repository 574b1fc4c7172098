/*
 * Prepares SKUs for the shop and matches its answers. encodedSku feeds the lookup queries,
 * comparableSku gives the form both sides are compared in, and the Yeh spellings give other forms
 * to look a SKU up by. productsWithSku keeps the listed products whose SKU compares equal to the
 * one asked for. updateResource builds on batchResource for a variation.
 */
#include "ProductLookup.h"

#include <QUrl>

namespace norvan::products {

namespace {

constexpr char16_t kArabicYeh = u'\u064A';
constexpr char16_t kPersianYeh = u'\u06CC';
constexpr char16_t kArabicKaf = u'\u0643';
constexpr char16_t kPersianKaf = u'\u06A9';  // keheh
constexpr char16_t kPersianZero = u'\u06F0';
constexpr char16_t kArabicIndicZero = u'\u0660';

}  // namespace

QString encodedSku(const QString& sku) {
    return QString::fromLatin1(QUrl::toPercentEncoding(sku));
}

QString skuQuery(const QString& sku) {
    return QStringLiteral("sku=") + encodedSku(sku);
}

QString skuListQuery(const QStringList& skus) {
    QStringList encoded;
    encoded.reserve(skus.size());
    for (const QString& sku : skus) encoded.append(encodedSku(sku));
    return QStringLiteral("sku=") + encoded.join(u',') + QStringLiteral("&per_page=") +
           QString::number(kMostProductsPerCall);
}

// Case is folded first, then each UTF-16 unit is mapped on its own: U+06F5 becomes '5' (0x06F5 −
// 0x06F0 = 5), and either Yeh or Kaf compares equal to its other spelling.
QString comparableSku(const QString& sku) {
    QString comparable = sku.toCaseFolded();
    for (QChar& letter : comparable) {
        const char16_t unit = letter.unicode();
        if (unit == kArabicYeh)
            letter = QChar(kPersianYeh);
        else if (unit == kArabicKaf)
            letter = QChar(kPersianKaf);
        else if (unit >= kPersianZero && unit < kPersianZero + 10)
            letter = QChar(u'0' + (unit - kPersianZero));
        else if (unit >= kArabicIndicZero && unit < kArabicIndicZero + 10)
            letter = QChar(u'0' + (unit - kArabicIndicZero));
    }
    return comparable;
}

std::optional<QString> persianYehSpelling(const QString& sku) {
    if (!sku.contains(QChar(kArabicYeh))) return std::nullopt;
    return QString(sku).replace(QChar(kArabicYeh), QChar(kPersianYeh));
}

QStringList mixedYehSpellings(const QString& sku) {
    QList<qsizetype> yehs;
    for (qsizetype i = 0; i < sku.size(); ++i)
        if (sku.at(i) == QChar(kArabicYeh) || sku.at(i) == QChar(kPersianYeh)) yehs.append(i);
    if (yehs.size() < 2 || yehs.size() > kMostMixedYehs || sku.contains(u',')) return {};
    QStringList spellings;
    // One bit per Yeh, a set bit meaning Persian; the loop skips 0 (all Arabic) and the full mask
    // (all Persian). With three Yehs the mask is 7 and persian runs 1 to 6, so there are six
    // spellings. With kMostMixedYehs (4) there are at most fourteen.
    const unsigned allPersian = (1U << yehs.size()) - 1;
    for (unsigned persian = 1; persian < allPersian; ++persian) {
        QString spelling = sku;
        for (qsizetype bit = 0; bit < yehs.size(); ++bit)
            spelling[yehs.at(bit)] = QChar((persian >> bit) & 1U ? kPersianYeh : kArabicYeh);
        spellings.append(spelling);
    }
    return spellings;
}

QList<shop::ListedProduct> productsWithSku(const QList<shop::ListedProduct>& products,
                                           const QString& sku) {
    const QString comparable = comparableSku(sku);
    QList<shop::ListedProduct> found;
    for (const shop::ListedProduct& product : products)
        if (!product.id.isEmpty() && comparableSku(product.sku) == comparable)
            found.append(product);
    return found;
}

QString updateResource(const QString& productRes, const shop::ListedProduct& product) {
    // A variation's route ends in its own id with no trailing slash, unlike productRes + id + "/".
    if (product.isVariation()) return batchResource(productRes, product) + product.id;
    return productRes + product.id + u'/';
}

QString batchResource(const QString& productRes, const shop::ListedProduct& product) {
    if (!product.isVariation()) return productRes;
    return productRes + product.parentId + QStringLiteral("/variations/");
}

}  // namespace norvan::products
