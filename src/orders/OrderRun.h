#pragma once

#include "OrderExport.h"
#include "OrderRunWindow.h"
#include "common/Clock.h"

#include <QString>
#include <QStringList>

namespace norvan::settings {
class OrderJournal;
}

namespace norvan::orders {

// The window's settings as the order run reads them.
struct OrderRunSettings {
    shop::ShopConnection connection;
    QString orderRes;        // edtOrderRes, e.g. "orders/"
    QString statusAz;        // edtStatusAz: the status whose orders are exported
    QString statusTo;        // edtStatusTo: the status they are moved to
    QString itemTitle;       // edtTitleWebItem
    QStringList headFields;  // lstHeadToDexar
    QStringList itemFields;  // lstItemToDexar
    QString appPath;         // the program folder, which holds Orders/
};

// What an order run did with the orders it handled; each order counts once.
struct OrderRunCounts {
    int exported = 0;  // file written and status changed
    int retried = 0;   // an earlier run wrote the file; the status change alone was sent, and taken
    int failed = 0;    // not read, not written, or its status not changed (the journal retries it)
    bool listingFailed = false;  // a listing of the run got no list of orders from the shop

    void add(const OrderExportOutcome& outcome);
    bool operator==(const OrderRunCounts&) const = default;
};

// The order run (btnThreadGet): lists the orders in the source status (btnGetOrders), reads each
// one (btnextractOrders) and, when it has rows, writes its file and moves it to the target
// status (btnToDexarAndChangeOrders, see exportOrder). A shop answers a listing with a page of
// orders, so the run lists again while listings bring new orders (see OrderListings), all in one
// log. An order that cannot be read is that order's failure alone: it is logged and the run goes
// on; a failure of the export (the disk, the Orders folder) ends the run. Last, the orders whose
// status change may have gone through and that were not listed are asked after (see
// settleStatusChangesInDoubt).
class OrderRun {
  public:
    OrderRun(OrderRunSettings settings, OrderRunWindow& window, settings::OrderJournal& journal,
             common::Clock clock);

    void run();
    // What the last run did, up to its end or to the error that ended it.
    const OrderRunCounts& counts() const { return counts_; }

  private:
    // Reads the order; false, and a logged line, when that failed.
    bool extract(const QString& orderId);
    void exportExtracted();

    OrderRunSettings settings_;
    OrderRunWindow& window_;
    settings::OrderJournal& journal_;
    common::Clock clock_;
    ExtractedOrder extracted_;
    OrderRunCounts counts_;
};

}  // namespace norvan::orders
