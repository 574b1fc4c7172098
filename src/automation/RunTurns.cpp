/*
 * Moves the line of waiting runs on: wait queues one, and the front starts once the count of runs
 * under way reaches zero, or when the run under way calls letWaitingGo.
 */
#include "RunTurns.h"

#include <utility>

namespace norvan::automation {

void RunTurns::wait(Waiting run) {
    line_.append(std::move(run));
    if (!underWay()) startNextWhenIdle();
}

void RunTurns::letWaitingGo() {
    if (line_.isEmpty()) return;
    // With the count zeroed, each started run takes its own turn, and the loop stops once one
    // leaves a turn held; the outer count is added back after.
    const int underWay = std::exchange(underWay_, 0);
    while (!line_.isEmpty() && !this->underWay()) line_.takeFirst().start();
    underWay_ += underWay;
}

void RunTurns::dropWaiting() {
    for (const Waiting& run : std::exchange(line_, {}))
        if (run.drop) run.drop();
}

void RunTurns::ended() {
    --underWay_;
    if (!underWay() && !line_.isEmpty()) startNextWhenIdle();
}

// The next run starts from the event loop, not inside the end of the one before.
void RunTurns::startNextWhenIdle() {
    if (nextPosted_) return;
    nextPosted_ = true;
    QMetaObject::invokeMethod(
        context_,
        [this] {
            nextPosted_ = false;
            if (!underWay() && !line_.isEmpty()) line_.takeFirst().start();
            if (!underWay() && !line_.isEmpty()) startNextWhenIdle();
        },
        Qt::QueuedConnection);
}

}  // namespace norvan::automation
