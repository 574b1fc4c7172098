#include "WooCommerceError.h"

namespace norvan::shop {

namespace {

void takeString(simdjson::dom::element value, QString& text) {
    std::string_view utf8;
    if (value.get(utf8) == simdjson::SUCCESS)
        text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void takeStatus(simdjson::dom::element data, long& status) {
    simdjson::dom::object members;
    if (data.get(members) != simdjson::SUCCESS) return;
    for (const auto [name, value] : members) {
        int64_t number = 0;
        if (name == "status" && value.is_number())
            status = value.get(number) == simdjson::SUCCESS ? static_cast<long>(number) : 0;
    }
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
