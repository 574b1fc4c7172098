/*
 * Passes the product run's writes on to the status panels and the product-rows grid. Between lines
 * it lets pending events run and gives the runs waiting in RunTurns their turn. Whether the run is
 * unattended is read from its record once, when these controls are built.
 */
#include "ProductRunControls.h"

#include "NameValueGrid.h"
#include "RunStatusPanel.h"
#include "StatusPanel.h"
#include "products/ProductRows.h"

namespace norvan::app {

ProductRunControls::ProductRunControls(TextPaneView& log, StatusPanel& statusPanel,
                                       RunStatusPanel& runStatus, NameValueGrid& rows,
                                       RunRecord& record, automation::RunTurns& turns)
    : PaneRunLog(log, record),
      statusPanel_(statusPanel),
      runStatus_(runStatus),
      rows_(rows),
      turns_(turns),
      unattended_(record.unattended()) {}

void ProductRunControls::processEvents() {
    processPendingEventsAndWaitingRuns(turns_);
}

void ProductRunControls::setStatusText(const QString& text) {
    statusPanel_.setText(text);
}

void ProductRunControls::showProductLine(const QString& line) {
    // The line is captured by value, and its rows are built only when the grid is read or shown,
    // so a run that sends many lines in a frame parses only the ones displayed.
    rows_.setListOf([line] { return products::shownRows(line); });
}

void ProductRunControls::setProgress(qsizetype done, qsizetype total) {
    runStatus_.showProgress(done, total);
}

bool ProductRunControls::unattendedRunUnderWay() const {
    return unattended_;
}

}  // namespace norvan::app
