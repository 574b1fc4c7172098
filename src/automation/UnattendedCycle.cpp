#include "UnattendedCycle.h"

#include "CycleInterval.h"
#include "SynchronisedRun.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QScopeGuard>

namespace norvan::automation {

UnattendedCycle::UnattendedCycle(QTimer& timer, QObject* context, Runs runs)
    : timer_(timer), context_(context), runs_(std::move(runs)), turns_(context) {
    QObject::connect(&timer_, &QTimer::timeout, context_, [this] { tick(); });
}

UnattendedCycle::~UnattendedCycle() {
    shutDown();
}

void UnattendedCycle::shutDown() {
    shuttingDown_ = true;
    timer_.stop();
    turns_.dropWaiting();
    while (queuedOrderRuns_ + queuedProductRuns_ > 0)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // A worker frees itself through the event loop, which may not run again once the window is
    // gone; those left are freed here.
    for (const QPointer<QThread>& worker : std::as_const(workers_)) {
        if (worker.isNull()) continue;
        worker->wait();
        delete worker.data();
    }
    workers_.clear();
}

QString UnattendedCycle::setPeriod(const QString& minutes, const QString& origin) {
    QString shown = minutes.isEmpty() ? QString::fromLatin1(kDefaultCycleMinutes) : minutes;
    timer_.setInterval(cycleIntervalMs(shown, origin));
    return shown;
}

void UnattendedCycle::tick() {
    if (!runs_.modeOn()) return;
    timer_.stop();
    const auto resume = qScopeGuard([this] { enableTimer(); });
    if (orderRunBusy())
        skip(CycleRun::Orders);
    else
        startOrderRun();
    if (productRunBusy())
        skip(CycleRun::Products);
    else
        startProductRun();
}

void UnattendedCycle::stop() {
    timer_.stop();
}

QThread* UnattendedCycle::startOrderRun() {
    return startRun(CycleRun::Orders, queuedOrderRuns_, orderRuns_, runs_.orderRun);
}

QThread* UnattendedCycle::startProductRun() {
    return startRun(CycleRun::Products, queuedProductRuns_, productRuns_, runs_.productRun);
}

// A run counts as busy from its worker's start: queued until it begins, then holding its slot.
QThread* UnattendedCycle::startRun(CycleRun kind, int& queued, RunSlot& slot,
                                   const std::function<void()>& run) {
    ++queued;
    workers_.removeIf([](const QPointer<QThread>& worker) { return worker.isNull(); });
    QThread* worker = startSynchronisedRun(
        context_, [this, kind, &queued, &slot, run] { handOver(kind, queued, slot, run); });
    workers_.append(worker);
    return worker;
}

// One handed over while its slot is held (the worker of a second press of the button, running in
// the event pump of the run under way) is skipped. One handed over while a run of another kind
// is under way waits in line; the worker does not wait for it. An error of a run that waited ends
// it silently, as one of a run that started at once does (see startSynchronisedRun).
void UnattendedCycle::handOver(CycleRun kind, int& queued, RunSlot& slot,
                               const std::function<void()>& run) {
    if (shuttingDown_) {
        --queued;
        return;
    }
    if (!slot.held() && turns_.underWay()) {
        turns_.wait({.start =
                         [this, kind, &queued, &slot, run] {
                             try {
                                 handOver(kind, queued, slot, run);
                             } catch (...) {
                                 // ends the run silently; the next cycle starts it again
                             }
                         },
                     .drop = [&queued] { --queued; }});
        return;
    }
    --queued;
    const auto alone = slot.take();
    if (!alone) {
        skip(kind);
        return;
    }
    const RunTurns::Turn turn(turns_);
    run();
}

void UnattendedCycle::skip(CycleRun kind) const {
    if (runs_.skipped) runs_.skipped(kind);
}

void UnattendedCycle::enableTimer() {
    // A period of zero means no periodic ticks, only the immediate cycle of arming; a QTimer
    // with interval zero would fire on every pass of the event loop instead.
    if (timer_.interval() > 0) timer_.start();
}

}  // namespace norvan::automation
