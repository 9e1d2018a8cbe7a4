#pragma once

#include "platform/dispatch/ScheduledTaskQueue.h"
#include "platform/dispatch/Scheduler.h"

#include <QElapsedTimer>

#include <memory>

namespace ornivel {

// The production scheduler: one precise QTimer on the main thread, armed for the earliest
// pending task. Tasks added while due tasks run wait at least for the next turn. Destroy it on
// the main thread (the app's own instance is never destroyed).
class EventLoopScheduler : public Scheduler {
public:
    EventLoopScheduler();
    ~EventLoopScheduler() override;

    double now() const override;
    TaskId schedule(double delaySeconds, QObject* context, std::function<void()> fn) override;
    void cancel(TaskId id) override;

    std::size_t pendingCount() const;

private:
    class Host;

    void requestArm();
    void arm();
    void runDue();

    QElapsedTimer m_clock;
    ScheduledTaskQueue m_tasks;
    Host* m_host = nullptr;
};

} // namespace ornivel
