/*
 * Lets queued events run in the middle of work on the main thread.
 */
#include "PendingEvents.h"

#include "automation/RunTurns.h"

#include <QCoreApplication>

namespace norvan::app {

void processPendingEvents() {
    QCoreApplication::processEvents();
}

void processPendingEventsAndWaitingRuns(automation::RunTurns& turns) {
    processPendingEvents();
    // Waiting runs are released only after the pending events have run.
    turns.letWaitingGo();
}

}  // namespace norvan::app
