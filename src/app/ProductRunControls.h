#pragma once

#include "PaneRunLog.h"
#include "automation/RunTurns.h"
#include "products/ProductRunWindow.h"

namespace norvan::app {

class NameValueGrid;
class RunStatusPanel;
class StatusPanel;

// The controls a product run writes to: the log pane (mLogs), the status bar's product panel and
// run panel, the product rows (vleProdValue); the run's record says whether the cycle handed it
// over. Where the run lets the window's events run, between its lines and batches, the runs
// waiting for their turn go first: an order run never waits for a long product run to end.
class ProductRunControls : public PaneRunLog<products::ProductRunWindow> {
  public:
    ProductRunControls(TextPaneView& log, StatusPanel& statusPanel, RunStatusPanel& runStatus,
                       NameValueGrid& rows, RunRecord& record, automation::RunTurns& turns);

    void processEvents() override;
    void setStatusText(const QString& text) override;
    void showProductLine(const QString& line) override;
    void setProgress(qsizetype done, qsizetype total) override;
    bool unattendedRunUnderWay() const override;

  private:
    StatusPanel& statusPanel_;
    RunStatusPanel& runStatus_;
    NameValueGrid& rows_;
    automation::RunTurns& turns_;
    bool unattended_;
};

}  // namespace norvan::app
