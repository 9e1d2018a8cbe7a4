/*
 * Keeps each animation as an entry in the map of a single driver, to which the static functions at
 * the bottom forward. An entry may first wait out a delay; begin then applies its changes, frame
 * tasks feed the step with eased progress, and a separate end task closes it. Changes and steps
 * can remove entries from the map, so begin and frame look the id up again after calling them. A
 * task that fires for an id already gone does nothing.
 */
#include "platform/kit/base/Animation.h"

#include "platform/dispatch/Scheduler.h"

#include <QPointer>

#include <cmath>
#include <map>
#include <memory>

namespace ornivel {

namespace {

struct Running {
    double duration = 0;
    AnimationCurve curve = AnimationCurve::EaseInOut;
    std::function<void()> changes;
    Animation::Step step;
    Animation::Completion completion;
    QPointer<QObject> context;
    // The QPointer turns null when its object is destroyed; this flag tells that case from an
    // animation that was given no context at all.
    bool hasContext = false;
    bool started = false;
    double startTime = 0;
    // Weak, so that a waiting animation does not keep its scheduler alive. The task ids below
    // belong to this scheduler and must be cancelled on it; 0 means no task.
    std::weak_ptr<Scheduler> scheduler;
    Scheduler::TaskId pendingTask = 0; // the delay before the start, or the end
    Scheduler::TaskId frameTask = 0;
};

class Driver : public QObject {
public:
    static Driver& shared()
    {
        static Driver* driver = new Driver;
        return *driver;
    }

    bool enabled = true;

    Animation::Id add(double duration, double delay, AnimationCurve curve, std::function<void()> changes,
                      Animation::Step step, Animation::Completion completion, QObject* context)
    {
        const Animation::Id id = ++m_lastId;
        Running r;
        // A NaN, infinite or negative duration becomes 0, which begin treats as ending at once.
        r.duration = std::isfinite(duration) ? std::max(0.0, duration) : 0.0;
        r.curve = curve;
        r.changes = std::move(changes);
        r.step = std::move(step);
        r.completion = std::move(completion);
        r.context = context;
        r.hasContext = context != nullptr;
        m_running.emplace(id, std::move(r));
        if (std::isfinite(delay) && delay > 0) {
            auto& entry = m_running.at(id);
            auto scheduler = Scheduler::currentShared();
            entry.scheduler = scheduler;
            entry.pendingTask = scheduler->schedule(delay, this, [this, id] { begin(id); });
        } else {
            // Without a delay the changes and the first step run inside this call. With a duration
            // of 0 even the completion has run before the caller receives the id.
            begin(id);
        }
        return id;
    }

    void begin(Animation::Id id)
    {
        auto it = m_running.find(id);
        if (it == m_running.end()) return;
        if (contextGone(it->second)) {
            m_running.erase(it);
            return;
        }
        auto& r = it->second;
        r.started = true;
        r.pendingTask = 0;
        if (r.changes) {
            // Moved out first, so that the function stays alive while it runs even if it cancels
            // its own animation and the entry is erased.
            auto changes = std::move(r.changes);
            changes();
            it = m_running.find(id);
            if (it == m_running.end()) return;
        }
        auto& running = it->second;
        // The switch is checked as an animation begins, so turning animations off leaves those
        // already under way to run their full duration.
        if (!enabled || running.duration <= 0) {
            end(id, true);
            return;
        }
        auto scheduler = Scheduler::currentShared();
        running.scheduler = scheduler;
        // Taken after the changes have run, so the time they need does not count against the
        // duration.
        running.startTime = scheduler->now();
        if (running.step) running.step(0.0);
        it = m_running.find(id);
        if (it == m_running.end()) return;
        // The end has its own task, so an animation without a step completes too, and the final
        // progress of 1 does not depend on where the last frame falls.
        it->second.pendingTask = scheduler->schedule(it->second.duration, this, [this, id] { end(id, true); });
        if (it->second.step) scheduleFrame(id);
    }

    void scheduleFrame(Animation::Id id)
    {
        auto& r = m_running.at(id);
        if (auto scheduler = r.scheduler.lock())
            r.frameTask = scheduler->schedule(Animation::kFrameInterval, this, [this, id] { frame(id); });
    }

    void frame(Animation::Id id)
    {
        auto it = m_running.find(id);
        if (it == m_running.end()) return;
        if (contextGone(it->second)) {
            drop(it);
            return;
        }
        auto& r = it->second;
        r.frameTask = 0;
        auto scheduler = r.scheduler.lock();
        if (!scheduler) return;
        // With a duration of 0.2 and 0.05 gone, t is 0.25 and EaseInOut gives the step 2 * 0.25 *
        // 0.25 = 0.125. The duration is above 0 here, since begin ends the others without a frame.
        const double t = (scheduler->now() - r.startTime) / r.duration;
        if (t >= 1.0) return; // the end task finishes it
        r.step(easedProgress(r.curve, t));
        if (m_running.count(id)) scheduleFrame(id);
    }

    // Takes the entry out of the map before any callback, so inside the completion isRunning is
    // already false and a second end or cancel finds nothing. When finish comes during the delay,
    // the changes are still applied here; the started flag keeps them from running twice. If the
    // context is gone, no callback runs.
    void end(Animation::Id id, bool finished)
    {
        auto it = m_running.find(id);
        if (it == m_running.end()) return;
        Running r = std::move(it->second);
        m_running.erase(it);
        cancelTasks(r);
        if (r.hasContext && !r.context) return;
        if (!r.started && r.changes) r.changes();
        if (finished && r.step) r.step(1.0);
        if (r.completion) r.completion(finished);
    }

    // Unlike end, this calls neither the changes nor the step, so an animation cancelled during
    // its delay never applies its changes.
    void cancel(Animation::Id id)
    {
        auto it = m_running.find(id);
        if (it == m_running.end()) return;
        Running r = std::move(it->second);
        m_running.erase(it);
        cancelTasks(r);
        if (r.hasContext && !r.context) return;
        if (r.completion) r.completion(false);
    }

    bool isRunning(Animation::Id id) const { return m_running.count(id) > 0; }

private:
    static bool contextGone(const Running& r) { return r.hasContext && !r.context; }

    // For an entry whose context is gone: its tasks are cancelled and its completion is not
    // called.
    void drop(std::map<Animation::Id, Running>::iterator it)
    {
        Running r = std::move(it->second);
        m_running.erase(it);
        cancelTasks(r);
    }

    static void cancelTasks(const Running& r)
    {
        auto scheduler = r.scheduler.lock();
        if (!scheduler) return;
        if (r.pendingTask) scheduler->cancel(r.pendingTask);
        if (r.frameTask) scheduler->cancel(r.frameTask);
    }

    Animation::Id m_lastId = 0;
    std::map<Animation::Id, Running> m_running;
};

} // namespace

Animation::Id Animation::animate(double duration, std::function<void()> changes, Completion completion)
{
    return animate(duration, 0, AnimationCurve::EaseInOut, std::move(changes), std::move(completion));
}

Animation::Id Animation::animate(double duration, double delay, AnimationCurve curve, std::function<void()> changes,
                                 Completion completion, QObject* context)
{
    return Driver::shared().add(duration, delay, curve, std::move(changes), {}, std::move(completion), context);
}

Animation::Id Animation::run(double duration, double delay, AnimationCurve curve, Step step, Completion completion,
                             QObject* context)
{
    return Driver::shared().add(duration, delay, curve, {}, std::move(step), std::move(completion), context);
}

void Animation::cancel(Id id)
{
    Driver::shared().cancel(id);
}

void Animation::finish(Id id)
{
    Driver::shared().end(id, true);
}

bool Animation::isRunning(Id id)
{
    return Driver::shared().isRunning(id);
}

bool Animation::areEnabled()
{
    return Driver::shared().enabled;
}

void Animation::setEnabled(bool enabled)
{
    Driver::shared().enabled = enabled;
}

} // namespace ornivel
