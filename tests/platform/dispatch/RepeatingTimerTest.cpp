/*
 * Checks RepeatingTimer against a manual clock. Fire times stay on multiples of the interval from
 * the start, so lateness and rounding do not add up. Invalidating or destroying the timer, or
 * losing its context, ends the firing. LateScheduler serves where tasks must run behind their due
 * time, and the last test swaps clocks under a live timer.
 */
#include "platform/dispatch/ManualClockScope.h"
#include "platform/dispatch/RepeatingTimer.h"

#include <gtest/gtest.h>

#include <QObject>

using namespace ornivel;

TEST(RepeatingTimer, ARepeatingTimerOf1_5sFiresFourTimesIn6s)
{
    ManualClockScope scope;
    QList<double> fired;
    auto timer = RepeatingTimer::scheduledTimer(1.5, true, [&] { fired << scope.clock().now(); });

    // Fires at 1.5, 3.0 and 4.5; the fourth is due at 6.0, which the remaining 0.01 completes.
    scope.clock().advance(5.99);
    EXPECT_EQ(fired.size(), 3);
    scope.clock().advance(0.01);
    EXPECT_EQ(fired, (QList<double>{1.5, 3.0, 4.5, 6.0}));
    EXPECT_TRUE(timer->isValid());
}

TEST(RepeatingTimer, FireTimesStayOnTheGridEvenInSmallSteps)
{
    ManualClockScope scope;
    int fired = 0;
    auto timer = RepeatingTimer::scheduledTimer(0.1, true, [&] { ++fired; });
    // Ten steps of 0.01 s add up to a hair under 0.1 s in binary; each tenth still fires on time.
    for (int tenth = 1; tenth <= 10; ++tenth) {
        for (int i = 0; i < 10; ++i) scope.clock().advance(0.01);
        ASSERT_EQ(fired, tenth);
    }
}

TEST(RepeatingTimer, AOneShotTimerFiresOnceAndThenIsInvalid)
{
    ManualClockScope scope;
    int fired = 0;
    auto timer = RepeatingTimer::scheduledTimer(0.5, false, [&] { ++fired; });
    scope.clock().advance(10);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(timer->isValid());
}

TEST(RepeatingTimer, StopsWhenInvalidatedDestroyedOrItsContextGoes)
{
    ManualClockScope scope;
    int fromInside = 0, invalidated = 0, destroyed = 0, contextGone = 0;

    // This form hands the timer to the callback, which stops it at the second fire, at 2.0, in the
    // middle of the longer advance.
    auto selfStopping = RepeatingTimer::scheduledTimer(1.0, true, [&](RepeatingTimer& timer) {
        if (++fromInside == 2) timer.invalidate();
    });
    auto stopped = RepeatingTimer::scheduledTimer(1.0, true, [&] { ++invalidated; });
    auto dropped = RepeatingTimer::scheduledTimer(1.0, true, [&] { ++destroyed; });
    auto context = std::make_unique<QObject>();
    auto watched = RepeatingTimer::scheduledTimer(1.0, true, context.get(), [&] { ++contextGone; });

    scope.clock().advance(1.0);
    stopped->invalidate();
    dropped.reset();
    context.reset();
    EXPECT_FALSE(stopped->isValid());
    EXPECT_FALSE(watched->isValid());

    scope.clock().advance(5.0);
    EXPECT_EQ(fromInside, 2);
    EXPECT_FALSE(selfStopping->isValid());
    EXPECT_EQ(invalidated, 1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(contextGone, 1);
    // Stopping a timer must also take its next task out of the clock.
    EXPECT_EQ(scope.clock().pendingCount(), 0u);
}

TEST(RepeatingTimer, ACallbackMayDestroyItsOwnTimer)
{
    ManualClockScope scope;
    std::unique_ptr<RepeatingTimer> timer;
    int fired = 0;
    timer = RepeatingTimer::scheduledTimer(1.0, true, [&] {
        ++fired;
        // Destroys the timer while its callback runs, so the timer must not touch its own members
        // after the call returns. No capture is used after this line.
        timer.reset();
    });
    scope.clock().advance(3.0);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(scope.clock().pendingCount(), 0u);
}

namespace {
// A scheduler whose tasks run only when the test says, whatever their due time: a main thread
// that was busy past the fire times.
class LateScheduler : public Scheduler {
public:
    double clock = 0;
    QList<double> delays;
    std::vector<std::function<void()>> pending;

    double now() const override { return clock; }
    TaskId schedule(double delay, QObject*, std::function<void()> fn) override
    {
        // The requested delay is recorded so the test can see which grid point the timer aimed
        // for; the context is ignored.
        delays << delay;
        pending.push_back(std::move(fn));
        return pending.size();
    }
    void cancel(TaskId) override {}
    void runAt(double time)
    {
        clock = time;
        // The list is emptied first, since a running timer schedules its next fire into pending,
        // and that must wait for the next runAt.
        auto due = std::exchange(pending, {});
        for (auto& fn : due) fn();
    }
};
} // namespace

TEST(RepeatingTimer, MissedFireTimesAreSkippedNotBunched)
{
    auto late = std::make_shared<LateScheduler>();
    Scheduler::setCurrent(late);
    int fired = 0;
    auto timer = RepeatingTimer::scheduledTimer(1.0, true, [&] { ++fired; });
    late->runAt(3.5); // the fire due at 1.0 comes late
    late->runAt(4.0);
    Scheduler::setCurrent(nullptr);

    // One fire per runAt: the late one at 3.5 stands for 1.0, 2.0 and 3.0 together.
    EXPECT_EQ(fired, 2);
    // Next fire after 3.5 is the grid point 4.0, then 5.0: no catch-up bursts for 2.0 and 3.0.
    EXPECT_EQ(late->delays, (QList<double>{1.0, 0.5, 1.0}));
}

TEST(RepeatingTimer, InvalidatingAfterTheClockWasReplacedTouchesNoOtherScheduler)
{
    std::unique_ptr<RepeatingTimer> timer;
    bool otherRan = false;
    {
        ManualClockScope scope;
        timer = RepeatingTimer::scheduledTimer(1.0, true, [] {});
    }
    ManualClockScope next;
    // Task ids may repeat between schedulers, so cancelling the old timer's id on the current
    // clock could remove this task; it has to run.
    next.clock().schedule(1.0, nullptr, [&] { otherRan = true; });
    timer->invalidate();
    next.clock().advance(1.0);
    EXPECT_TRUE(otherRan);
}
