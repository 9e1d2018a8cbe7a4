#pragma once

#include "platform/dispatch/ScheduledTaskQueue.h"
#include "platform/dispatch/Scheduler.h"

#include <atomic>

namespace ornivel {

// A clock that moves only when advance() is called, for tests of behaviour over time.
// It starts at 0 s.
class ManualScheduler : public Scheduler {
public:
    double now() const override;
    TaskId schedule(double delaySeconds, QObject* context, std::function<void()> fn) override;
    void cancel(TaskId id) override;

    // Moves the clock forward and runs everything that falls due on the way, in due-time order
    // (ties: in the order scheduled), including tasks that those tasks schedule. While a task
    // runs, now() is its due time. Negative or non-finite amounts do not move the clock.
    void advance(double seconds);

    std::size_t pendingCount() const;

private:
    std::atomic<double> m_now{0.0};
    ScheduledTaskQueue m_tasks;
};

} // namespace ornivel
