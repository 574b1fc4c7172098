/*
 * Reads a WooCommerce error object in one pass over its members into a FailedAnswer. Each known
 * name overwrites its field whenever the value has the right kind, and unknown names are skipped.
 */
#include "WooCommerceError.h"

#include "AnswerDocument.h"

namespace norvan::shop {

namespace {

void takeString(simdjson::dom::element value, QString& text) {
    if (std::optional<QString> string = stringOf(value)) text = *string;
}

void takeStatus(simdjson::dom::element data, long& status) {
    simdjson::dom::object members;
    // A "data" that is not an object leaves status as it was.
    if (data.get(members) != simdjson::SUCCESS) return;
    // A numeric "status" that is not a whole number, such as 404.5, stores 0 through value_or.
    for (const auto [name, value] : members)
        if (name == "status" && value.is_number())
            status = static_cast<long>(wholeNumberOf(value).value_or(0));
}

}  // namespace

FailedAnswer wooCommerceError(simdjson::dom::object error) {
    FailedAnswer answer;
    for (const auto [name, value] : error) {
        if (name == "code") takeString(value, answer.code);
        if (name == "message") takeString(value, answer.message);
        if (name == "data") takeStatus(value, answer.status);
    }
    return answer;
}

}  // namespace norvan::shop
