#include "platform/dispatch/ManualScheduler.h"

#include <cmath>
#include <algorithm>

namespace ornivel {

namespace {
// Due times are sums of decimal fractions; a task due at 6.000000000000001 s counts as due at 6 s.
constexpr double dueTolerance = 1e-9;
} // namespace

double ManualScheduler::now() const
{
    return m_now.load();
}

Scheduler::TaskId ManualScheduler::schedule(double delaySeconds, QObject* context, std::function<void()> fn)
{
    if (!(delaySeconds > 0)) delaySeconds = 0;
    return m_tasks.add(now() + delaySeconds, context, std::move(fn));
}

void ManualScheduler::cancel(TaskId id)
{
    m_tasks.cancel(id);
}

void ManualScheduler::advance(double seconds)
{
    if (!(seconds > 0) || !std::isfinite(seconds)) seconds = 0;
    const double target = now() + seconds;
    while (auto task = m_tasks.takeDue(target + dueTolerance)) {
        if (task->due > now()) m_now.store(std::min(task->due, target));
        ScheduledTaskQueue::run(*task);
    }
    if (target > now()) m_now.store(target);
}

std::size_t ManualScheduler::pendingCount() const
{
    return m_tasks.size();
}

} // namespace ornivel
