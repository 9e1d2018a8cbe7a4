#include "platform/dispatch/EventLoopScheduler.h"

#include <QCoreApplication>
#include <QObject>
#include <QThread>
#include <QTimer>

#include <climits>
#include <cmath>

namespace ornivel {

// Lives on the main thread and owns the one timer.
class EventLoopScheduler::Host : public QObject {
public:
    QTimer timer{this}; // a child, so it moves to the main thread with its host

    Host()
    {
        timer.setSingleShot(true);
        timer.setTimerType(Qt::PreciseTimer);
    }
};

EventLoopScheduler::EventLoopScheduler()
    : m_host(new Host)
{
    m_clock.start();
    if (auto* app = QCoreApplication::instance()) m_host->moveToThread(app->thread());
    QObject::connect(&m_host->timer, &QTimer::timeout, m_host, [this] { runDue(); });
}

EventLoopScheduler::~EventLoopScheduler()
{
    delete m_host;
}

double EventLoopScheduler::now() const
{
    return double(m_clock.nsecsElapsed()) / 1e9;
}

Scheduler::TaskId EventLoopScheduler::schedule(double delaySeconds, QObject* context, std::function<void()> fn)
{
    if (!(delaySeconds > 0)) delaySeconds = 0;
    const TaskId id = m_tasks.add(now() + delaySeconds, context, std::move(fn));
    requestArm();
    return id;
}

void EventLoopScheduler::cancel(TaskId id)
{
    m_tasks.cancel(id);
    // The timer may stay armed for the cancelled task; runDue() then finds nothing and re-arms.
}

std::size_t EventLoopScheduler::pendingCount() const
{
    return m_tasks.size();
}

void EventLoopScheduler::requestArm()
{
    if (m_host->thread() == QThread::currentThread())
        arm();
    else
        QMetaObject::invokeMethod(m_host, [this] { arm(); }, Qt::QueuedConnection);
}

void EventLoopScheduler::arm()
{
    const auto due = m_tasks.nextDue();
    if (!due) {
        m_host->timer.stop();
        return;
    }
    const double wait = std::ceil((*due - now()) * 1000.0);
    const int ms = wait <= 0 ? 0 : wait >= double(INT_MAX) ? INT_MAX : int(wait);
    m_host->timer.start(ms);
}

void EventLoopScheduler::runDue()
{
    // Only what was due when the timer fired: anything scheduled meanwhile is due later.
    const double limit = now();
    while (auto task = m_tasks.takeDue(limit)) {
        // Armed before the task runs, so timers keep firing inside a nested event loop it may open.
        arm();
        ScheduledTaskQueue::run(*task);
    }
    arm();
}

} // namespace ornivel
