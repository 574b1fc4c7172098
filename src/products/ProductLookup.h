#pragma once

#include "shop/ProductList.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace norvan::products {

// The most products the shop lists on one page, and the most items it takes in one batch call.
inline constexpr qsizetype kMostProductsPerCall = 100;

// The SKU percent-encoded (RFC 3986 unreserved characters kept, UTF-8 otherwise), so "+", "&",
// "#", "/" and blanks reach the shop as part of the SKU.
QString encodedSku(const QString& sku);

// The query that looks a product up by its SKU: "sku=" + encodedSku.
QString skuQuery(const QString& sku);

// The query that looks several SKUs up at once: "sku=" + the SKUs, each encodedSku, joined by
// ",", then "&per_page=" + kMostProductsPerCall so that one page lists them
// all. The shop splits the list at every comma, encoded or not: a SKU holding one is looked up
// alone.
QString skuListQuery(const QStringList& skus);

// A SKU as the product run compares it: letter case folded, each of the two Yehs and the two
// Kafs written one way, and Persian (U+06F0 to U+06F9) and Arabic-Indic (U+0660 to U+0669) digits
// written as ASCII digits. Windows-1256 has a single Yeh, the Arabic one, which the accounting
// program also writes for the Persian Yeh, and only ASCII digits, while a SKU typed on a Persian
// keyboard holds Persian ones; the shop's own lookup takes the three kinds of digits for the same.
// Nothing else is folded.
QString comparableSku(const QString& sku);

// The SKU with every Arabic Yeh (U+064A) written as the Persian Yeh (U+06CC), as a shop may hold
// it while a Windows-1256 file cannot; nothing when it holds no Arabic Yeh. The shop's lookup
// takes the two Yehs for different letters. Digits get no Persian spelling (U+06F0 to U+06F9):
// nearly every SKU holds some, so every line not found would cost another lookup.
std::optional<QString> persianYehSpelling(const QString& sku);

// The SKU spelt with its Yehs mixed, some Arabic and some Persian, as a shop may hold a SKU
// typed on two keyboards, which neither the SKU as read nor persianYehSpelling finds: for a SKU
// of two to kMostMixedYehs Yehs (of either kind), every mixture of the two letters but all
// Arabic and all Persian; none otherwise, and none for a SKU holding a comma.
QStringList mixedYehSpellings(const QString& sku);
// More Yehs would take more spellings than one lookup lists.
inline constexpr int kMostMixedYehs = 4;

// The products of a lookup answer whose SKU is the one asked for (comparableSku), in the shop's
// order.
QList<shop::ListedProduct> productsWithSku(const QList<shop::ListedProduct>& products,
                                           const QString& sku);

// Where a found product's update goes: productRes + id + "/" ("products/55/"), and for a
// variation its product's variations route, productRes + parent id + "/variations/" + id.
QString updateResource(const QString& productRes, const shop::ListedProduct& product);

// The resource of the batch call that takes a found product's update: productRes, or for a
// variation productRes + parent id + "/variations/" (the call adds "batch").
QString batchResource(const QString& productRes, const shop::ListedProduct& product);

}  // namespace norvan::products
