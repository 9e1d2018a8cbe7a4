/*
 * Checks the manual clock, whose time moves only through advance, and the scope that installs it
 * as the current scheduler. Advancing runs tasks by due time, with now() showing each task's own
 * due time while it runs, then stops at the end of the step. Cancelled tasks and those whose
 * context has died release their captures at once instead of waiting for their time.
 */
#include "platform/dispatch/ManualClockScope.h"
#include "platform/dispatch/MainQueue.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>

using namespace ornivel;

TEST(ManualScheduler, RunsWhatFallsDueInDueOrderWithTiesFirstScheduledFirst)
{
    ManualScheduler clock;
    QStringList ran;
    QList<double> times;
    // name is copied because the returned task outlives this call's parameter; the lists are held
    // by reference.
    auto record = [&](const QString& name) {
        return [&, name] {
            ran << name;
            times << clock.now();
        };
    };
    clock.schedule(3.0, nullptr, record("c"));
    clock.schedule(1.0, nullptr, record("a1"));
    clock.schedule(2.0, nullptr, record("b"));
    clock.schedule(1.0, nullptr, record("a2"));
    clock.schedule(0.0, nullptr, record("now"));
    // A negative delay counts as zero, so this one ties with "now" and runs after it at time 0.
    clock.schedule(-4.0, nullptr, record("negative"));

    clock.advance(2.5);
    EXPECT_EQ(ran, (QStringList{"now", "negative", "a1", "a2", "b"}));
    EXPECT_EQ(times, (QList<double>{0.0, 0.0, 1.0, 1.0, 2.0}));
    EXPECT_DOUBLE_EQ(clock.now(), 2.5);
    EXPECT_EQ(clock.pendingCount(), 1u);

    clock.advance(0.5);
    EXPECT_EQ(ran.last(), "c");
    EXPECT_EQ(clock.pendingCount(), 0u);
}

TEST(ManualScheduler, TasksScheduledWhileAdvancingRunWhenTheyFallInsideTheAdvance)
{
    ManualScheduler clock;
    QStringList ran;
    clock.schedule(1.0, nullptr, [&] {
        ran << "first";
        clock.schedule(0.5, nullptr, [&] { ran << "inside"; });  // due 1.5
        clock.schedule(5.0, nullptr, [&] { ran << "beyond"; });  // due 6.0
        clock.schedule(0.0, nullptr, [&] { ran << "same time"; });
    });
    clock.schedule(1.2, nullptr, [&] { ran << "second"; });

    // Due times are 1.0, 1.0, 1.2 and 1.5: "same time" was added during the advance yet still
    // precedes "second". The next step ends at 6.0, just when "beyond" is due.
    clock.advance(2.0);
    EXPECT_EQ(ran, (QStringList{"first", "same time", "second", "inside"}));
    clock.advance(4.0);
    EXPECT_EQ(ran.last(), "beyond");
}

TEST(ManualScheduler, CancelledTasksNeverRunAndAreReleased)
{
    ManualScheduler clock;
    // use_count shows whether the clock still holds the task: above 1 while it is queued, 1 once
    // its captures are gone.
    auto held = std::make_shared<int>(0);
    bool ranCancelled = false, ranLater = false;
    const auto doomed = clock.schedule(2.0, nullptr, [&, held] { ranCancelled = true; });
    const auto later = clock.schedule(3.0, nullptr, [&] { ranLater = true; });
    // A task may cancel another one that is due in the same advance.
    clock.schedule(1.0, nullptr, [&] { clock.cancel(later); });
    clock.cancel(doomed);
    clock.cancel(doomed);   // twice is harmless
    clock.cancel(987654321); // unknown too

    EXPECT_EQ(held.use_count(), 1) << "a cancelled task's captures are freed at once";
    clock.advance(10.0);
    EXPECT_FALSE(ranCancelled);
    EXPECT_FALSE(ranLater);
}

TEST(ManualScheduler, AContextDestroyedBeforeTheDelayDropsTheTask)
{
    ManualScheduler clock;
    auto held = std::make_shared<int>(0);
    bool ranDead = false, ranAlive = false;
    auto context = std::make_unique<QObject>();
    QObject survivor;
    clock.schedule(1.0, context.get(), [&, held] { ranDead = true; });
    clock.schedule(1.0, &survivor, [&] { ranAlive = true; });

    context.reset();
    EXPECT_EQ(clock.pendingCount(), 1u);
    EXPECT_EQ(held.use_count(), 1);
    clock.advance(1.0);
    EXPECT_FALSE(ranDead);
    EXPECT_TRUE(ranAlive);
}

TEST(ManualScheduler, TheClockNeverRunsBackwards)
{
    ManualScheduler clock;
    clock.advance(2.0);
    // Steps that are negative, zero, NaN or infinite leave the time at 2.0.
    for (double step : {-1.0, 0.0, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()})
        clock.advance(step);
    EXPECT_DOUBLE_EQ(clock.now(), 2.0);
}

TEST(ManualClockScope, InstallsItsClockAndRestoresThePreviousOne)
{
    Scheduler* before = &Scheduler::current();
    {
        ManualClockScope scope;
        EXPECT_EQ(&Scheduler::current(), &scope.clock());
        {
            // Scopes nest like a stack: the inner one gives back the outer clock, not the
            // scheduler that was current before both.
            ManualClockScope inner;
            EXPECT_EQ(&Scheduler::current(), &inner.clock());
        }
        EXPECT_EQ(&Scheduler::current(), &scope.clock());
    }
    EXPECT_EQ(&Scheduler::current(), before);
}
