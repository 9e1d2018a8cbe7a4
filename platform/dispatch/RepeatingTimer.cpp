#include "platform/dispatch/RepeatingTimer.h"

#include <algorithm>
#include <cmath>

namespace ornivel {

namespace {
// A repeating timer needs a positive interval, or it would never let the clock move on.
constexpr double minimumRepeatInterval = 0.001;
// Keeps a fire time computed as start + n * interval from counting as missed through rounding.
constexpr double indexTolerance = 1e-9;
} // namespace

RepeatingTimer::RepeatingTimer(double interval, bool repeats, Callback fn, QObject* context)
    : m_interval(interval)
    , m_repeats(repeats)
    , m_hasContext(context != nullptr)
    , m_context(context)
    , m_fn(std::move(fn))
{
    if (!(m_interval > 0) || !std::isfinite(m_interval)) m_interval = repeats ? minimumRepeatInterval : 0;
    if (m_repeats) m_interval = std::max(m_interval, minimumRepeatInterval);
    auto scheduler = Scheduler::currentShared();
    m_scheduler = scheduler;
    m_start = scheduler->now();
    scheduleFire(1);
}

RepeatingTimer::~RepeatingTimer()
{
    invalidate();
}

void RepeatingTimer::invalidate()
{
    m_valid = false;
    if (m_task == 0) return;
    if (auto scheduler = m_scheduler.lock()) scheduler->cancel(m_task);
    m_task = 0;
}

bool RepeatingTimer::isValid() const
{
    return m_valid && (!m_hasContext || m_context);
}

void RepeatingTimer::scheduleFire(quint64 index)
{
    auto scheduler = m_scheduler.lock();
    if (!scheduler || (m_hasContext && !m_context)) {
        m_valid = false;
        return;
    }
    const double due = m_start + double(index) * m_interval;
    m_task = scheduler->schedule(due - scheduler->now(), m_context.data(), [this, index] { fire(index); });
}

void RepeatingTimer::fire(quint64 index)
{
    m_task = 0;
    if (!isValid()) return;
    if (m_repeats) {
        // The next fire time still ahead of the clock; any that were missed are skipped.
        quint64 next = index + 1;
        if (auto scheduler = m_scheduler.lock()) {
            const double elapsed = scheduler->now() - m_start;
            const double passed = std::floor(elapsed / m_interval + indexTolerance);
            if (passed >= double(next)) next = quint64(passed) + 1;
        }
        scheduleFire(next);
    } else {
        m_valid = false;
    }
    // The callback may invalidate or even destroy this timer; touch nothing of it afterwards.
    Callback fn = m_fn;
    fn(*this);
}

} // namespace ornivel
