// The unattended cycle: the timer starts the order run and the product run, each handed back
// to the main thread by a worker.
#include "ListItems.h"
#include "OrderRunControls.h"
#include "ProductIntakeControls.h"
#include "TfMain.h"
#include "automation/UnattendedCycle.h"
#include "orders/OrderRun.h"
#include "settings/KeptProductLines.h"
#include "settings/OrderJournal.h"
#include "settings/SettingsDatabase.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>

namespace norvan::app {

void TfMain::createCycle() {
    cycle_ = std::make_unique<automation::UnattendedCycle>(
        *tCheckTime, this,
        automation::UnattendedCycle::Runs{
            .modeOn = [this] { return chbAutomat->isChecked(); },
            .orderRun = [this] { orderRunProcedure(); },
            .productRun = [this] { productRunProcedure(); },
            .skipped =
                [this](automation::CycleRun run) {
                    RunRecord(
                        dailyLog_,
                        run == automation::CycleRun::Orders ? RunKind::Orders : RunKind::Products,
                        RunMode::Unattended)
                        .recordSkipped();
                },
        });
}

automation::RunSlot* TfMain::runSlot(RunKind kind) const {
    switch (kind) {
        case RunKind::Orders:
            return &cycle_->orderRuns();
        case RunKind::Products:
            return &cycle_->productRuns();
        case RunKind::Check:
            break;
    }
    return nullptr;
}

automation::RunTurns& TfMain::runTurns() const {
    return cycle_->turns();
}

void TfMain::tCheckTimeTimer() {
    cycle_->tick();
}

void TfMain::btnThreadGetClick() {
    cycle_->startOrderRun();
}

void TfMain::btnThreadPutClick() {
    cycle_->startProductRun();
}

// The run presses the order buttons: it carries out their steps within its own record.
void TfMain::orderRunProcedure() {
    recordRun(RunKind::Orders, RunMode::Unattended, &TfMain::runOrders);
}

void TfMain::runOrders(RunRecord& record, orders::OrderRunCounts& counts) {
    OrderRunControls window(*mLogs, *mFac, *lstOrder, *edtToken, *runStatus_, record,
                            {.showOrdersPage = [this] { setActivePage(tsOrders); },
                             .showExtractedOrder =
                                 [this](const orders::ExtractedOrder& order) {
                                     extractedOrder_ = order;
                                     showExtractedOrder();
                                 }});
    settings::OrderJournal journal(openSettingsDatabase());
    orders::OrderRun run({.connection = shopConnection(),
                          .orderRes = edtOrderRes->text(),
                          .statusAz = edtStatusAz->text(),
                          .statusTo = edtStatusTo->text(),
                          .itemTitle = edtTitleWebItem->text(),
                          .headFields = listItems(*lstHeadToDexar),
                          .itemFields = listItems(*lstItemToDexar),
                          .appPath = appPath_},
                         window, journal, environment_.clock);
    const auto tally = qScopeGuard([&] { counts = run.counts(); });  // also when an error ends it
    run.run();
}

void TfMain::productRunProcedure() {
    recordRun(RunKind::Products, RunMode::Unattended, &TfMain::runProducts);
}

// The run takes the product files as it sends: its first request goes out once the first step
// of them is kept, and a huge file never holds the window.
void TfMain::runProducts(RunRecord& record, products::ProductRunCounts& counts) {
    settings::KeptProductLines kept(openSettingsDatabase().connection());
    ProductIntakeControls intake(*lstProdTextFile, *mProdFiles, record, kept, appPath_,
                                 environment_.pause, productRunNotes_);
    sendKeptProducts(record, counts, kept,
                     [&intake](QStringList& notes) { return intake.takeLines(notes); });
}

}  // namespace norvan::app
