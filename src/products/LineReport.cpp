/*
 * Each method appends log entries for one line and overwrites delivery_, so the last method called
 * decides the outcome. badLine marks the line Refused. lookedUp returns the single matching
 * product, or records why there is none. sent and unchanged record the shop's answer, or that
 * nothing was sent. Failures pass through afterFailure, which can also record a stop meaning that
 * stopLine turns into the run's closing line.
 */
#include "LineReport.h"

#include "shop/ResultText.h"

#include <algorithm>

namespace norvan::products {

void LineReport::badLine(qsizetype number, const QString& reason) {
    entries_.append(QStringLiteral("---Error in product line ") + QString::number(number) +
                    QStringLiteral(": ") + reason);
    // lookedUp's several-match case also ends here, so a line with an ambiguous SKU ends up
    // Refused rather than NotFound.
    delivery_ = Delivery::Refused;
}

std::optional<shop::ListedProduct> LineReport::lookedUp(const SkuLookup& lookup, qsizetype number,
                                                        const QString& sku) {
    if (lookup.failure) {
        entries_.append(shop::responseErrorLine(lookup.failure->text));
        // A failed lookup is handled like a failed call: it may keep the line for the next run or
        // stop the run.
        afterFailure(*lookup.failure, sku);
        return std::nullopt;
    }
    if (lookup.products.isEmpty()) {
        entries_.append(QStringLiteral("---Product not found /SKU: ") + sku);
        delivery_ = Delivery::NotFound;
        return std::nullopt;
    }
    if (lookup.products.size() > 1) {
        // Which of them the file means cannot be told: none is guessed.
        QList<shop::ListedProduct> byId = lookup.products;
        // Sorted as numbers: ids 12 and 9 list as 9 then 12, where text order would put 12 first.
        std::ranges::sort(
            byId, {}, [](const shop::ListedProduct& product) { return product.id.toLongLong(); });
        QStringList products;
        for (const shop::ListedProduct& product : byId)
            products.append(product.id + QStringLiteral(" (") + product.sku + u')');
        badLine(number, QStringLiteral("The SKU matches more than one product of the shop: ") +
                            products.join(QStringLiteral(", ")) + u'.');
        return std::nullopt;
    }
    return lookup.products.first();
}

void LineReport::sent(const shop::ListedProduct& product, bool added, const CallResult& result,
                      const QString& sku) {
    entries_.append(QStringLiteral("---Create JSON  /Product id: ") + product.id);
    // Whether the call failed is judged from the result text alone.
    const bool failed = shop::isFailureResult(result.text);
    if (added) {
        entries_.append(failed ? QStringLiteral("---Error to create product: ") + result.text
                               : QStringLiteral("---Product insert successfully /") + result.text);
    } else {
        entries_.append(failed ? QStringLiteral("---Error to update product: ") + result.text
                               : QStringLiteral("---Product update successfully /") + result.text);
    }
    if (failed) {
        afterFailure(result, sku);
        return;
    }
    delivery_ = Delivery::Updated;
    // The shop keeps no price of a variable product's own: the file's price for it goes nowhere.
    if (!added && product.type == u"variable") {
        entries_.append(
            QStringLiteral("---A variable product's price is set on its variations: the lines "
                           "of its variations' SKUs carry their prices."));
    }
}

void LineReport::unchanged(const QString& sku) {
    entries_.append(QStringLiteral("---Product unchanged /SKU: ") + sku);
    delivery_ = Delivery::Unchanged;
}

QString LineReport::stopLine(qsizetype moreLines) const {
    const QString reason =
        stop_ == CallResult::Meaning::KeyRefused
            ? QStringLiteral(
                  "---The shop refuses the key (401): check the consumer key, its "
                  "secret and its permissions")
            : QStringLiteral("---A firewall in front of the shop refuses the program (403)");
    // With moreLines 5, the line ends "; 5 more product lines kept for the next run".
    return reason + QStringLiteral("; %1 more product lines kept for the next run").arg(moreLines);
}

// A call that refused the line's content is done with; one that failed on its way, or whose
// answer says nothing about the line, is made again next run.
void LineReport::afterFailure(const CallResult& call, const QString& sku) {
    if (!call.answer.message.isEmpty()) entries_.append(shop::shopSaysLine(call.answer.message));
    if (!call.movedTo.isEmpty()) entries_.append(shop::movedToLine(call.movedTo));
    const CallResult::Meaning meaning = call.meaning();
    // A refused line is final: it is neither kept nor a reason to stop.
    if (meaning == CallResult::Meaning::LineRefused) {
        delivery_ = Delivery::Refused;
        return;
    }
    // LineKept keeps the line without stopping the run; any other meaning that reaches here, such
    // as a refused key, keeps the line and also stops the run.
    if (meaning != CallResult::Meaning::LineKept) stop_ = meaning;
    entries_.append(QStringLiteral("---Kept for the next run /SKU: ") + sku);
    delivery_ = Delivery::Kept;
}

}  // namespace norvan::products
