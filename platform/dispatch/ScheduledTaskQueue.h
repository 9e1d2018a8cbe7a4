#pragma once

#include "platform/dispatch/Scheduler.h"

#include <QMetaObject>
#include <QPointer>

#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <utility>

namespace ornivel {

// The pending tasks of one scheduler, ordered by due time and, for equal times, by the order they
// were added. Thread-safe. A task whose context is destroyed is removed at once, so whatever its
// function holds is released then, not when it would have fallen due.
class ScheduledTaskQueue {
public:
    using TaskId = Scheduler::TaskId;

    struct Task {
        TaskId id = 0;
        double due = 0;
        bool hasContext = false;
        QPointer<QObject> context;
        std::function<void()> fn;
        QMetaObject::Connection contextWatch;
    };

    ScheduledTaskQueue() = default;
    ~ScheduledTaskQueue();
    ScheduledTaskQueue(const ScheduledTaskQueue&) = delete;
    ScheduledTaskQueue& operator=(const ScheduledTaskQueue&) = delete;

    TaskId add(double due, QObject* context, std::function<void()> fn);
    void cancel(TaskId id);

    // Removes and returns the earliest task due at or before `limit`.
    std::optional<Task> takeDue(double limit);
    std::optional<double> nextDue() const;
    std::size_t size() const;

    // Runs the task unless its context has gone. Call on the main thread.
    static void run(Task& task);

private:
    using Key = std::pair<double, TaskId>;

    mutable std::mutex m_mutex;
    std::map<Key, Task> m_tasks;
    std::unordered_map<TaskId, double> m_dueById;
};

} // namespace ornivel
