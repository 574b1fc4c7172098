#include "OrderRunControls.h"

#include "RunStatusPanel.h"

#include <QListWidget>

namespace norvan::app {

// Passes the order run's writes on to the window's controls: the file text, the order list's
// current row, the progress panel and an order-list check bound to the same list, log, token and
// record. Showing a page or an extracted order goes through the callbacks in Pages, which belong
// to the window.
OrderRunControls::OrderRunControls(TextPaneView& log, TextPaneView& fac, QListWidget& orders,
                                   QLineEdit& token, RunStatusPanel& runStatus, RunRecord& record,
                                   Pages pages)
    : PaneRunLog(log, record),
      fac_(fac),
      orders_(orders),
      runStatus_(runStatus),
      orderList_(orders, log, token, record),
      pages_(std::move(pages)) {}

void OrderRunControls::setFacText(const QString& text) {
    fac_.setText(text);
}

void OrderRunControls::showOrdersPage() {
    pages_.showOrdersPage();
}

void OrderRunControls::selectOrder(qsizetype index) {
    // QListWidget counts rows as int, so the index is narrowed.
    orders_.setCurrentRow(static_cast<int>(index));
}

void OrderRunControls::showExtractedOrder(const orders::ExtractedOrder& order) {
    pages_.showExtractedOrder(order);
}

void OrderRunControls::setProgress(qsizetype done, qsizetype total) {
    runStatus_.showProgress(done, total);
}

}  // namespace norvan::app
