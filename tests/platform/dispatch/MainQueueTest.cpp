/*
 * Checks the two ways onto the main thread. async posts to the event loop, from a worker as well,
 * while asyncAfter goes to the current Scheduler, so a manual clock can drive it without waiting.
 * A task given a context object is dropped if that object is destroyed before its turn.
 */
#include "platform/dispatch/MainQueue.h"

#include "platform/dispatch/ManualClockScope.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QStringList>
#include <QThread>

#include <thread>

using namespace ornivel;

TEST(MainQueue, AsyncRunsOnALaterTurnOfTheMainThreadInPostingOrder)
{
    QStringList ran;
    QThread* workerRanOn = nullptr;
    MainQueue::async([&] { ran << "one"; });
    MainQueue::async([&] { ran << "two"; });
    // Joining here fixes the posting order: the worker's task is third in line before the loop
    // runs.
    std::thread([&] {
        EXPECT_FALSE(MainQueue::isMainThread());
        MainQueue::async([&] {
            workerRanOn = QThread::currentThread();
            ran << "from worker";
        });
    }).join();
    EXPECT_TRUE(ran.isEmpty());
    EXPECT_TRUE(MainQueue::isMainThread());

    ASSERT_TRUE(test::runUntil([&] { return ran.size() == 3; }));
    EXPECT_EQ(ran, (QStringList{"one", "two", "from worker"}));
    EXPECT_EQ(workerRanOn, qApp->thread());
}

TEST(MainQueue, AsyncWithADeadContextIsDropped)
{
    bool ranDead = false, ranAlive = false;
    auto context = std::make_unique<QObject>();
    QObject alive;
    MainQueue::async(context.get(), [&] { ranDead = true; });
    // Posted after the doomed task, so once it has run, the doomed one has had its turn.
    MainQueue::async(&alive, [&] { ranAlive = true; });
    context.reset();
    ASSERT_TRUE(test::runUntil([&] { return ranAlive; }));
    QCoreApplication::processEvents();
    EXPECT_FALSE(ranDead);
}

TEST(MainQueue, AsyncAfterGoesThroughTheCurrentClock)
{
    ManualClockScope scope;
    QStringList ran;
    auto context = std::make_unique<QObject>();
    MainQueue::asyncAfter(0.5, [&] { ran << "half"; });
    MainQueue::asyncAfter(0.2, context.get(), [&] { ran << "dropped"; });
    MainQueue::asyncAfter(0.1, [&] { ran << "tenth"; });
    context.reset();

    QCoreApplication::processEvents(); // the event loop alone runs none of them
    EXPECT_TRUE(ran.isEmpty());
    // The end of the advance is included: "tenth" runs at 0.1 and "half" at exactly 0.5.
    scope.clock().advance(0.5);
    EXPECT_EQ(ran, (QStringList{"tenth", "half"}));
}
