#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>

class QObject;

namespace ornivel {

// The clock every delayed call and timer goes through. Production uses EventLoopScheduler;
// tests install a ManualScheduler (see ManualClockScope) and advance it by hand.
class Scheduler {
public:
    using TaskId = quint64; // never 0; unique across all schedulers of the process

    virtual ~Scheduler();

    // Seconds on a monotonic clock.
    virtual double now() const = 0;

    // Runs fn on the main thread after delaySeconds (<= 0 or not a number: next turn). When a
    // context is given and is destroyed first, fn never runs and is released at once.
    // Callable from any thread.
    virtual TaskId schedule(double delaySeconds, QObject* context, std::function<void()> fn) = 0;

    // Drops a pending task; unknown or finished ids are ignored. Callable from any thread.
    virtual void cancel(TaskId id) = 0;

    // The installed scheduler: the event-loop one unless a test replaced it.
    static Scheduler& current();
    static std::shared_ptr<Scheduler> currentShared();
    // Installs a scheduler; nullptr restores the event-loop one.
    static void setCurrent(std::shared_ptr<Scheduler> scheduler);
};

} // namespace ornivel
