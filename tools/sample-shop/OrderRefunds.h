#pragma once

#include "BodyFields.h"
#include "RestAnswer.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace norvan::sampleshop {

// The refund schema of the shop: which members a POST of orders/<id>/refunds may set and their
// types.
FieldCheck checkRefundFields(const nlohmann::ordered_json& body);

// The shop's refusal of a refund with these checked members on the order, if it refuses it.
std::optional<RestAnswer> refusedRefund(const nlohmann::ordered_json& order,
                                        const nlohmann::ordered_json& values);

// A refund of an amount (the only kind the sample shop makes: line items are not refunded one
// by one) as the shop answers it, before it is given an id.
nlohmann::ordered_json newRefund(const nlohmann::ordered_json& values, const std::string& now);

// Lists the stored refund on its order, newest first, and moves the order's modification date to
// `now`; a refund of all that remained makes the order refunded.
void applyRefund(nlohmann::ordered_json& order, const nlohmann::ordered_json& refund,
                 const std::string& now);

}  // namespace norvan::sampleshop
