#pragma once

#include "orders/OrderRun.h"
#include "products/ProductRun.h"
#include "shop/CheckWooCommerce.h"

#include <QString>

namespace norvan::app {

// The line that closes a run's record in the daily log, one wording for each kind of run.
QString runSummary(const shop::CheckOutcome& outcome);
QString runSummary(const orders::OrderRunCounts& counts);
QString runSummary(const products::ProductRunCounts& counts);

// What the status bar shows of a run that ended: its counts in the words of its summary, the
// first always and the others when not zero ("Orders: 5 exported", "Products: 998 updated, 2 not
// found"). It calls for the operator when anything failed, was refused, not found or kept for
// later.
struct RunOutcome {
    QString text;
    bool callsForOperator = false;
};
RunOutcome runOutcome(const orders::OrderRunCounts& counts);
RunOutcome runOutcome(const products::ProductRunCounts& counts);

}  // namespace norvan::app
