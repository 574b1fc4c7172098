#pragma once

#include "OrderExport.h"
#include "common/RunLog.h"

#include <QSet>
#include <QString>

namespace norvan::settings {
class OrderJournal;
}

namespace norvan::orders {

// Asks the shop about each order whose file was written and whose last status change may have
// gone through (a program stopped while it was on its way, an answer lost and the shop silent
// when asked), unless the run listed it: one no longer in the source status has left it, and the
// journal forgets it, so that a later put-back is a new export. One the shop says nothing of
// stays in doubt.
void settleStatusChangesInDoubt(const StatusChange& change, const QSet<QString>& listed,
                                settings::OrderJournal& journal, common::RunLog& log);

}  // namespace norvan::orders
