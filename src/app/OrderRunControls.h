#pragma once

#include "ListCheckWindow.h"
#include "orders/OrderRunWindow.h"

#include <functional>

class QLineEdit;
class QListWidget;

namespace norvan::app {

class RunStatusPanel;

// The controls an order run writes to: the log pane (mLogs), the order file's text (mFac), the
// order list (lstOrder) and token box of its listings, and the run panel; the window itself
// shows its orders page and the order read last.
class OrderRunControls : public PaneRunLog<orders::OrderRunWindow> {
  public:
    struct Pages {
        std::function<void()> showOrdersPage;
        std::function<void(const orders::ExtractedOrder&)> showExtractedOrder;
    };

    OrderRunControls(TextPaneView& log, TextPaneView& fac, QListWidget& orders, QLineEdit& token,
                     RunStatusPanel& runStatus, RunRecord& record, Pages pages);

    void setFacText(const QString& text) override;
    void showOrdersPage() override;
    shop::CheckWindow& orderListWindow() override { return orderList_; }
    void selectOrder(qsizetype index) override;
    void showExtractedOrder(const orders::ExtractedOrder& order) override;
    void setProgress(qsizetype done, qsizetype total) override;

  private:
    TextPaneView& fac_;
    QListWidget& orders_;
    RunStatusPanel& runStatus_;
    ListCheckWindow orderList_;
    Pages pages_;
};

}  // namespace norvan::app
