// One run, kept in the daily log: its record, its slot and turn, its outcome in the status bar.
#include "TfMain.h"

#include <optional>
#include <type_traits>

namespace norvan::app {

template <typename Counts>
void TfMain::recordRun(RunKind kind, RunMode mode, void (TfMain::*steps)(RunRecord&, Counts&)) {
    // The connection check keeps to its own pane on the settings page.
    constexpr bool isCheck = std::is_same_v<Counts, shop::CheckOutcome>;
    RunRecord record(dailyLog_, kind, mode, isCheck ? nullptr : mLogs);
    std::optional<automation::RunSlot::Hold> alone;
    std::optional<automation::RunTurns::Turn> turn;
    if (mode == RunMode::ByHand) {
        automation::RunSlot* slot = runSlot(kind);
        if (slot && slot->held()) {
            record.recordSkipped();
            return;
        }
        if (runTurns().underWay()) {
            // Pressed in the event pump of another run: it starts once that one lets it.
            runTurns().wait({.start =
                                 [this, kind, steps] {
                                     runGuarded([this, kind, steps] {
                                         recordRun(kind, RunMode::ByHand, steps);
                                     });
                                 },
                             .drop = {}});
            return;
        }
        turn.emplace(runTurns());
        if (slot) alone.emplace(*slot);
    }
    Counts counts;
    const auto carryOut = [&] {
        record.carryOut([&] { (this->*steps)(record, counts); },
                        [&] { return runSummary(counts); });
    };
    if constexpr (isCheck) {
        carryOut();
    } else {
        runStatus_->blank();
        try {
            carryOut();
        } catch (...) {
            showRunOutcome(kind, runOutcome(counts), std::current_exception());
            throw;
        }
        showRunOutcome(kind, runOutcome(counts), nullptr);
    }
}

template void TfMain::recordRun(RunKind, RunMode,
                                void (TfMain::*)(RunRecord&, shop::CheckOutcome&));
template void TfMain::recordRun(RunKind, RunMode,
                                void (TfMain::*)(RunRecord&, orders::OrderRunCounts&));
template void TfMain::recordRun(RunKind, RunMode,
                                void (TfMain::*)(RunRecord&, products::ProductRunCounts&));

}  // namespace norvan::app
