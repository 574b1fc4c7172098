#pragma once

#include "FailedAnswer.h"

#include <simdjson.h>

namespace norvan::shop {

// A WooCommerce error, {"code": …, "message": …, "data": {"status": …}}, as an answer or a batch
// item holds it: its code and message as the shop wrote them (HTML entities kept) when they are
// strings, its status when a number (0 for one that is not a whole number). Of members named twice
// the later counts, as for the shop's own PHP.
FailedAnswer wooCommerceError(simdjson::dom::object error);

}  // namespace norvan::shop
