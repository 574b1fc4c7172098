#pragma once

namespace norvan::automation {
class RunTurns;
}

namespace norvan::app {

// Lets the window's pending events run (repaints of appended log lines, clicks, the timer and
// queued synchronised calls) in the middle of a long operation on the main thread.
void processPendingEvents();
// The same within a product run: then the runs waiting for their turn go first (see
// automation::RunTurns), so that orders never wait for a long product run to end.
void processPendingEventsAndWaitingRuns(automation::RunTurns& turns);

}  // namespace norvan::app
