#pragma once

#include <QList>
#include <QObject>
#include <functional>

namespace norvan::automation {

// The runs take turns on the main thread: a run starts only while no other is under way, however
// it was started (a tick, a worker, a button), so that none ever starts inside another's event
// pump. One that finds another under way waits in line; it starts once that run has ended, from
// the event loop, or at a point where the run under way lets the waiting runs go first (the
// product run does so between its lines and batches, so that orders never wait behind products).
// Main thread only.
class RunTurns {
  public:
    // Held by a run while it works; taken when no run is under way, or by a waiting run as it
    // starts.
    class Turn {
      public:
        explicit Turn(RunTurns& turns) : turns_(turns) { ++turns_.underWay_; }
        ~Turn() { turns_.ended(); }
        Turn(const Turn&) = delete;
        Turn& operator=(const Turn&) = delete;

      private:
        RunTurns& turns_;
    };

    // A run waiting in line: start carries it out when its turn comes; drop, if given, when the
    // line is given up instead (see dropWaiting).
    struct Waiting {
        std::function<void()> start;
        std::function<void()> drop;
    };

    // context: an object of the main thread, through whose event loop the line moves on.
    explicit RunTurns(QObject* context) : context_(context) {}

    bool underWay() const { return underWay_ > 0; }
    // Puts a run in line; its start takes its own turn and must not throw.
    void wait(Waiting run);
    // Called by the run under way where another may go first: the waiting runs start now, one
    // after the other, as if none were under way.
    void letWaitingGo();
    // Drops every run in line (the window closes).
    void dropWaiting();

  private:
    void ended();
    void startNextWhenIdle();

    QObject* context_;
    int underWay_ = 0;
    QList<Waiting> line_;
    bool nextPosted_ = false;
};

}  // namespace norvan::automation
