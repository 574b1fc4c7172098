#pragma once

#include "OrderExportWindow.h"
#include "OrderExtraction.h"

#include <QtGlobal>

namespace norvan::shop {
class CheckWindow;
}

namespace norvan::orders {

// What the order run reads and writes of the main window besides its run log (mLogs) and the
// order file's text (mFac).
class OrderRunWindow : public OrderExportWindow {
  public:
    virtual void showOrdersPage() = 0;  // tsOrders becomes the active page
    // The order list (lstOrder) and the token box, with the run's log, for the listings.
    virtual shop::CheckWindow& orderListWindow() = 0;
    virtual void selectOrder(qsizetype index) = 0;  // the order list's entry being handled
    // The order read last (vleOrderValue, the field lists, edtCountItem): what an export by hand
    // writes next.
    virtual void showExtractedOrder(const ExtractedOrder& order) = 0;
    // The orders done, out of those listed so far.
    virtual void setProgress(qsizetype done, qsizetype total) = 0;
};

}  // namespace norvan::orders
