/*
 * Checks EventLoopScheduler on the real event loop: schedule only queues, also when called from a
 * worker, and the task runs on a later turn of the main thread. Equal delays keep their order, and
 * a cancelled task leaves nothing pending.
 */
#include "platform/dispatch/EventLoopScheduler.h"

#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <QThread>

#include <thread>

using namespace ornivel;

TEST(EventLoopScheduler, RunsOnTheMainThreadOnALaterTurnInOrder)
{
    EventLoopScheduler scheduler;
    QStringList ran;
    scheduler.schedule(0, nullptr, [&] {
        ran << "first";
        // Scheduled while due tasks run: waits for the next turn, after what is already due.
        scheduler.schedule(0, nullptr, [&] { ran << "next turn"; });
    });
    scheduler.schedule(0, nullptr, [&] { ran << "second"; });
    const auto cancelled = scheduler.schedule(0, nullptr, [&] { ran << "cancelled"; });
    scheduler.cancel(cancelled);
    EXPECT_TRUE(ran.isEmpty()) << "never synchronously";

    QThread* ranOn = nullptr;
    // The join makes sure the task is queued before the loop turns; the worker is gone by then, so
    // it cannot be the thread that runs it.
    std::thread([&] { scheduler.schedule(0, nullptr, [&] { ranOn = QThread::currentThread(); }); }).join();

    ASSERT_TRUE(test::runUntil([&] { return ran.size() == 3 && ranOn; }));
    EXPECT_EQ(ran, (QStringList{"first", "second", "next turn"}));
    EXPECT_EQ(ranOn, QThread::currentThread());
    EXPECT_EQ(scheduler.pendingCount(), 0u);
}
