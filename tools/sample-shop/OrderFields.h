#pragma once

#include "BodyFields.h"

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace norvan::sampleshop {

// The statuses an order may have, in the shop's order.
const std::vector<std::string>& orderStatuses();

// The order schema of the shop: which members a PUT may set and their types.
FieldCheck checkOrderFields(const nlohmann::ordered_json& body);

// Applies checked members and what the shop records on a status change: the completion date
// when an order becomes completed, the payment date when it is first paid, and `now` as the
// modification date. Without a status change the dates stay as they were.
void applyOrderFields(nlohmann::ordered_json& order, const nlohmann::ordered_json& values,
                      const std::string& now);

// Sets the order's modification date, local and GMT, to `now`.
void markOrderModified(nlohmann::ordered_json& order, const std::string& now);

}  // namespace norvan::sampleshop
