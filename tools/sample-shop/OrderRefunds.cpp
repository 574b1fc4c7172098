#include "OrderRefunds.h"

#include "OrderFields.h"

#include <cmath>
#include <cstdlib>
#include <regex>

namespace norvan::sampleshop {

namespace {

// The user the shop's API key belongs to, who is recorded as having made the refund.
constexpr long long kKeyUserId = 1;

const std::vector<FieldRule>& refundRules() {
    using T = FieldType;
    static const std::vector<FieldRule> rules = {
        {"id", T::ReadOnly},
        {"date_created", T::ReadOnly},
        {"date_created_gmt", T::ReadOnly},
        {"amount", T::String},
        {"reason", T::String},
        {"refunded_by", T::Integer},
        {"refunded_payment", T::ReadOnly},
        {"meta_data", T::Array},
        {"line_items", T::Array},
        {"api_refund", T::Boolean},
        {"api_restock", T::Boolean},
    };
    return rules;
}

// The refund's amount, a number in text as PHP reads one: none when the text is not one, 0
// when there is no amount.
std::optional<double> refundAmount(const nlohmann::ordered_json& values) {
    const auto amount = values.find("amount");
    if (amount == values.end()) return 0.0;
    static const std::regex numeric(R"(\s*[+-]?(\d+(\.\d*)?|\.\d+)([eE][+-]?\d+)?\s*)");
    const std::string text = amount->get<std::string>();
    if (!std::regex_match(text, numeric)) return std::nullopt;
    return std::strtod(text.c_str(), nullptr);
}

// The shop's currency (IRR) has no decimals, so its answers write amounts in whole units.
std::string priceText(double amount) {
    return std::to_string(std::llround(amount));
}

// The order's total less the refunds it lists (each with a negative total).
double remainingRefundAmount(const nlohmann::ordered_json& order) {
    double remaining = std::strtod(textMember(order, "total").c_str(), nullptr);
    for (const auto& refund : order.value("refunds", nlohmann::ordered_json::array())) {
        remaining += std::strtod(textMember(refund, "total").c_str(), nullptr);
    }
    return remaining;
}

// What the shop's refund function refuses reaches the client as a server error.
RestAnswer notCreated(const std::string& message) {
    return restError("woocommerce_rest_cannot_create_order_refund", message, 500);
}

}  // namespace

FieldCheck checkRefundFields(const nlohmann::ordered_json& body) {
    return checkFields(body, refundRules());
}

std::optional<RestAnswer> refusedRefund(const nlohmann::ordered_json& order,
                                        const nlohmann::ordered_json& values) {
    const auto amount = refundAmount(values);
    if (amount && *amount < 0) {
        return restError("woocommerce_rest_invalid_order_refund",
                         "Refund amount must be greater than zero.", 400);
    }
    if (!amount || *amount > remainingRefundAmount(order)) {
        return notCreated("Invalid refund amount.");
    }
    // api_refund asks the payment method to pay the money back, and is true unless sent false;
    // the shop's methods (cash on delivery, bank transfer) cannot.
    if (values.value("api_refund", true)) {
        return notCreated("The payment gateway for this order does not support automatic refunds.");
    }
    return std::nullopt;
}

nlohmann::ordered_json newRefund(const nlohmann::ordered_json& values, const std::string& now) {
    return {{"date_created", now},
            {"date_created_gmt", now},
            {"amount", priceText(refundAmount(values).value_or(0))},
            {"reason", textMember(values, "reason")},
            {"refunded_by", kKeyUserId},
            {"refunded_payment", false},
            {"meta_data", nlohmann::ordered_json::array()},
            {"line_items", nlohmann::ordered_json::array()}};
}

void applyRefund(nlohmann::ordered_json& order, const nlohmann::ordered_json& refund,
                 const std::string& now) {
    auto& refunds = order["refunds"];
    if (!refunds.is_array()) refunds = nlohmann::ordered_json::array();
    const nlohmann::ordered_json listed = {{"id", refund.at("id")},
                                           {"reason", refund.at("reason")},
                                           {"total", "-" + refund.at("amount").get<std::string>()}};
    refunds.insert(refunds.begin(), listed);
    markOrderModified(order, now);
    if (remainingRefundAmount(order) <= 0) applyOrderFields(order, {{"status", "refunded"}}, now);
}

}  // namespace norvan::sampleshop
