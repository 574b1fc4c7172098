#pragma once

#include "OrderExportWindow.h"
#include "OrderLines.h"
#include "common/Clock.h"
#include "shop/ShopConnection.h"

#include <QString>

namespace norvan::settings {
class OrderJournal;
}

namespace norvan::orders {

// The status change that follows the order file.
struct StatusChange {
    shop::ShopConnection connection;
    QString orderRes;  // edtOrderRes
    QString orderId;   // the extracted order (ExtractedOrder::orderId); empty: none extracted
    QString statusAz;  // edtStatusAz, for the log
    QString statusTo;  // edtStatusTo
};

// What became of one order.
struct OrderExportOutcome {
    QString orderFile;           // the order's file, written now or by an earlier run
    bool writtenBefore = false;  // an earlier run wrote the file: only the status change was sent
    bool statusChanged = false;  // the shop confirmed the new status
};

// Hands one extracted order to the accounting program, then changes its status in the shop:
// builds the lines (GenerateCOMSTR) and shows them in mFac, normalised (NormalizeDigits) as the
// file will hold them; writes them as a new file in appPath + "Orders/" (created with its parents)
// named after clock(); sends PUT {"status": statusTo} for the extracted order and logs it.
// The journal keeps what became of the order, so that it is written once whatever fails: an
// order whose file an earlier run completed gets only the status change (with a logged line
// naming the file), whether or not the file is still in the folder: the accounting program takes
// the files it reads. Only an order whose file was never completed is written again. A status
// change that failed on its way (its answer lost, or a 5xx) may have gone through: the order is
// read from the shop at once to tell (see orderStatusInShop). One found in the target status is
// confirmed, so that a later put-back of it is a new export; one whose outcome stays unknown,
// and which the shop changed since, gets only its status change too, with a line that says so.
// A failed request is logged and the file stays. The order file and the journal's record of it
// are on disk before the status change is sent.
// Throws Error when the lines cannot be built, when no order was extracted ("List index out of
// bounds (-1)", before any file is written) and when the file or its record cannot be written.
OrderExportOutcome exportOrder(const OrderFileSource& source, const StatusChange& change,
                               const QString& appPath, const common::Clock& clock,
                               settings::OrderJournal& journal, OrderExportWindow& window);

// "---Order 16 is in status completed in the shop: its status change went through."
QString statusChangeWentThroughLine(const QString& orderId, const QString& status);

}  // namespace norvan::orders
