#pragma once

#include "platform/dispatch/Scheduler.h"

#include <QPointer>

#include <concepts>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace ornivel {

class RepeatingTimer;

template <typename F>
concept TimerCallable = std::invocable<F&, RepeatingTimer&> || std::invocable<F&>;

// A timer on Scheduler::current(), fired on the main thread. A repeating timer fires at start +
// n * interval; fire times missed while the main thread was busy are skipped, not bunched up.
// A one-shot timer is invalid once it has fired. Destroying the timer invalidates it, so a
// screen that holds its timer can never be called back after it has gone. Use it from the main
// thread.
class RepeatingTimer {
public:
    using Callback = std::function<void(RepeatingTimer&)>;

    // Starts at once. With a context, the timer stops for good when the context is destroyed.
    RepeatingTimer(double interval, bool repeats, Callback fn, QObject* context = nullptr);
    ~RepeatingTimer();
    RepeatingTimer(const RepeatingTimer&) = delete;
    RepeatingTimer& operator=(const RepeatingTimer&) = delete;

    // fn takes either nothing or the timer itself (to invalidate it from inside).
    template <TimerCallable F>
    [[nodiscard]] static std::unique_ptr<RepeatingTimer> scheduledTimer(double interval, bool repeats, F fn)
    {
        return std::make_unique<RepeatingTimer>(interval, repeats, adapt(std::move(fn)));
    }
    template <TimerCallable F>
    [[nodiscard]] static std::unique_ptr<RepeatingTimer> scheduledTimer(double interval, bool repeats,
                                                                        QObject* context, F fn)
    {
        return std::make_unique<RepeatingTimer>(interval, repeats, adapt(std::move(fn)), context);
    }

    void invalidate();
    bool isValid() const;
    double interval() const { return m_interval; }
    bool repeats() const { return m_repeats; }

private:
    template <typename F>
    static Callback adapt(F fn)
    {
        if constexpr (std::invocable<F&, RepeatingTimer&>)
            return Callback(std::move(fn));
        else
            return [fn = std::move(fn)](RepeatingTimer&) mutable { fn(); };
    }

    void scheduleFire(quint64 index);
    void fire(quint64 index);

    double m_interval = 0;
    bool m_repeats = false;
    bool m_valid = true;
    bool m_hasContext = false;
    QPointer<QObject> m_context;
    Callback m_fn;
    std::weak_ptr<Scheduler> m_scheduler;
    Scheduler::TaskId m_task = 0;
    double m_start = 0;
};

} // namespace ornivel
