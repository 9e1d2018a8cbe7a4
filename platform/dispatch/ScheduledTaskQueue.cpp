/*
 * Keeps delayed tasks in a map sorted by due time and id, with a second map from id to due time so
 * that cancel() can rebuild the key. Both maps change together under one mutex. A scheduler adds
 * tasks, takes those due one by one and passes each to run() with the lock released, so a task may
 * itself schedule or cancel.
 */
#include "platform/dispatch/ScheduledTaskQueue.h"

#include <QObject>

#include <atomic>

namespace ornivel {

namespace {
// One counter for every queue, so an id handed out by one scheduler never names a task of another.
std::atomic<ScheduledTaskQueue::TaskId> nextTaskId{1};
} // namespace

ScheduledTaskQueue::~ScheduledTaskQueue()
{
    std::map<Key, Task> tasks;
    {
        std::lock_guard lock(m_mutex);
        tasks.swap(m_tasks);
        m_dueById.clear();
    }
    // The watch captures this queue, so it must not outlive it. The functions are destroyed when
    // the local map goes, after the lock is released.
    for (auto& [key, task] : tasks) QObject::disconnect(task.contextWatch);
}

ScheduledTaskQueue::TaskId ScheduledTaskQueue::add(double due, QObject* context, std::function<void()> fn)
{
    Task task;
    task.id = nextTaskId.fetch_add(1);
    task.due = due;
    task.hasContext = context != nullptr;
    task.context = context;
    task.fn = std::move(fn);
    if (context) {
        const TaskId id = task.id;
        task.contextWatch = QObject::connect(context, &QObject::destroyed, [this, id] { cancel(id); });
    }
    const TaskId id = task.id;
    std::lock_guard lock(m_mutex);
    m_dueById.emplace(id, due);
    // Ids grow with each add, so they break ties: of two tasks due at 2.0 with ids 7 and 8, 7 is
    // taken first.
    m_tasks.emplace(Key{due, id}, std::move(task));
    return id;
}

void ScheduledTaskQueue::cancel(TaskId id)
{
    std::optional<Task> removed;
    {
        std::lock_guard lock(m_mutex);
        const auto due = m_dueById.find(id);
        // Already taken, already cancelled or never known here.
        if (due == m_dueById.end()) return;
        const auto it = m_tasks.find(Key{due->second, id});
        removed = std::move(it->second);
        m_tasks.erase(it);
        m_dueById.erase(due);
    }
    // The function (and whatever it captured) is destroyed here, outside the lock, so its
    // destructors may schedule or cancel freely.
    QObject::disconnect(removed->contextWatch);
}

std::optional<ScheduledTaskQueue::Task> ScheduledTaskQueue::takeDue(double limit)
{
    std::optional<Task> taken;
    {
        std::lock_guard lock(m_mutex);
        const auto first = m_tasks.begin();
        // The first key is the earliest, so if it lies past the limit, nothing is due.
        if (first == m_tasks.end() || first->first.first > limit) return std::nullopt;
        taken = std::move(first->second);
        m_dueById.erase(first->first.second);
        m_tasks.erase(first);
    }
    // The task has left the queue, so the watch has nothing to cancel; from here run() checks the
    // context.
    if (taken) QObject::disconnect(taken->contextWatch);
    return taken;
}

std::optional<double> ScheduledTaskQueue::nextDue() const
{
    std::lock_guard lock(m_mutex);
    if (m_tasks.empty()) return std::nullopt;
    return m_tasks.begin()->first.first;
}

std::size_t ScheduledTaskQueue::size() const
{
    std::lock_guard lock(m_mutex);
    return m_tasks.size();
}

void ScheduledTaskQueue::run(Task& task)
{
    // The flag separates a context that has gone from a task that never had one.
    if (task.hasContext && !task.context) return;
    if (task.fn) task.fn();
}

} // namespace ornivel
