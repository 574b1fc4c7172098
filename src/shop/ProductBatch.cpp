/*
 * Builds a batch request body and reads the answer to it. batchRequestBody wraps the items'
 * compact JSON in a list named "create" or "update". batchItemResults finds the list of the same
 * name in the answer and insists on one object for each item sent. It then gives each item either
 * the success text or "Error: " with the shop's message, together with a FailedAnswer that is left
 * default for a saved item.
 */
#include "ProductBatch.h"

#include "AnswerDocument.h"
#include "WooCommerceError.h"

namespace norvan::shop {

namespace {

const char* listName(BatchAction action) {
    return action == BatchAction::Create ? "create" : "update";
}

using simdjson::dom::element;
using simdjson::dom::object;

// What the shop said of a refused item; nothing for a saved one. An error that is not an object
// says nothing more.
std::optional<FailedAnswer> refusalOf(object item) {
    std::optional<FailedAnswer> refusal;
    // A later "error" member overrides an earlier one. An error that is not an object still marks
    // the item as refused, with a default FailedAnswer.
    for (const auto [name, value] : item) {
        if (name != "error") continue;
        object error;
        refusal = value.get(error) == simdjson::SUCCESS ? wooCommerceError(error) : FailedAnswer();
    }
    return refusal;
}

// The answer's list of the action's name, when the answer is an object; of lists named twice the
// later counts.
std::optional<element> itemList(const AnswerDocument& answer, BatchAction action) {
    object members;
    // An absent root or a root that is not an object means the answer has no list.
    if (!answer.root() || answer.root()->get(members) != simdjson::SUCCESS) return std::nullopt;
    std::optional<element> list;
    for (const auto [name, value] : members)
        if (name == listName(action)) list = value;
    return list;
}

}  // namespace

QString batchSuccessText(BatchAction action) {
    return action == BatchAction::Create ? QStringLiteral("201 create product.")
                                         : QStringLiteral("201 update product.");
}

QByteArray batchRequestBody(BatchAction action, const QList<JsonBody>& items) {
    // For Create with two items this gives {"create":[{...},{...}]}, and for none it gives
    // {"create":[]}.
    QByteArray body = QByteArray("{\"") + listName(action) + "\":[";
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0) body += ',';
        body += items.at(i).compactText();
    }
    return body + "]}";
}

std::optional<BatchResult> batchItemResults(const QByteArray& answer, BatchAction action,
                                            qsizetype itemCount) {
    const AnswerDocument document(answer);
    const std::optional<element> listValue = itemList(document, action);
    simdjson::dom::array list;
    // A length that differs from the items sent rejects the whole answer, since results are paired
    // with items by position.
    if (!listValue || listValue->get(list) != simdjson::SUCCESS ||
        static_cast<qsizetype>(list.size()) != itemCount)
        return std::nullopt;

    BatchResult result;
    result.itemResults.reserve(itemCount);
    result.itemFailures.reserve(itemCount);
    for (const element itemValue : list) {
        object item;
        // Any element that is not an object rejects the whole answer as well.
        if (itemValue.get(item) != simdjson::SUCCESS) return std::nullopt;
        std::optional<FailedAnswer> refusal = refusalOf(item);
        if (!refusal) {
            result.itemResults.append(batchSuccessText(action));
            // An empty failure keeps itemFailures aligned index for index with itemResults.
            result.itemFailures.emplaceBack();
            continue;
        }
        result.itemResults.append(QStringLiteral("Error: ") + refusal->message);
        // The result text keeps the message as the shop sent it; the failure gets it decoded, so
        // "&lt;b&gt;" becomes "<b>" there.
        refusal->message = decodeHtmlEntities(refusal->message);
        result.itemFailures.append(*refusal);
    }
    return result;
}

}  // namespace norvan::shop
