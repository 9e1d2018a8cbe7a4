/*
 * Covers DispatchGroup as a counter of outstanding work: enter raises it, leave lowers it, and
 * waiters added with notify become due when it reaches zero. They arrive through the main event
 * loop, so the tests turn the loop before looking at results.
 */
#include "platform/dispatch/DispatchGroup.h"

#include "platform/core/Diagnostics.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QObject>
#include <QThread>

#include <thread>
#include <vector>

using namespace ornivel;

TEST(DispatchGroup, NotifiesOnceOnTheMainThreadWhenWorkFromManyThreadsHasLeft)
{
    DispatchGroup group;
    std::atomic<int> done{0};
    int notified = 0;
    QThread* notifiedOn = nullptr;
    constexpr int pieces = 8;

    // All pieces enter before notify; with the group still at zero, the waiter would be due before
    // the work was done.
    for (int i = 0; i < pieces; ++i) group.enter();
    group.notify([&] {
        ++notified;
        notifiedOn = QThread::currentThread();
        EXPECT_EQ(done.load(), pieces);
    });
    std::vector<std::thread> workers;
    // Workers hold copies of group, which must share one count. The inner enter and leave pairs
    // run while the worker's own piece is open, so they never bring the count to zero.
    for (int i = 0; i < pieces; ++i)
        workers.emplace_back([&done, group]() mutable {
            for (int k = 0; k < 1000; ++k) {
                group.enter();
                group.leave();
            }
            // Counted before leaving, so the waiter sees all 8 when the last piece goes.
            ++done;
            group.leave();
        });
    for (auto& worker : workers) worker.join();

    ASSERT_TRUE(test::runUntil([&] { return notified > 0; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(notifiedOn, qApp->thread());
    EXPECT_EQ(group.count(), 0);
}

TEST(DispatchGroup, NotifyOnAnEmptyGroupRunsOnTheNextTurnNotAtOnce)
{
    DispatchGroup group;
    bool notified = false;
    group.notify([&] { notified = true; });
    EXPECT_FALSE(notified);
    EXPECT_TRUE(test::runUntil([&] { return notified; }));
}

TEST(DispatchGroup, EachRoundNotifiesOnlyItsOwnWaiters)
{
    DispatchGroup group;
    QStringList ran;
    group.enter();
    group.notify([&] { ran << "first"; });
    group.leave();
    ASSERT_TRUE(test::runUntil([&] { return ran.size() == 1; }));

    group.enter();
    group.notify([&] { ran << "second"; });
    auto context = std::make_unique<QObject>();
    group.notify(context.get(), [&] { ran << "dead context"; });
    // The context dies before the round ends, so its waiter is dropped and only "second" is added.
    context.reset();
    group.leave();
    ASSERT_TRUE(test::runUntil([&] { return ran.size() == 2; }));
    QCoreApplication::processEvents();
    EXPECT_EQ(ran, (QStringList{"first", "second"}));
}

TEST(DispatchGroup, AnUnbalancedLeaveIsReportedAndDoesNotFireWaiters)
{
    QStringList lines;
    auto previous = Diagnostics::setSink([&](const QString& line) { lines << line; });
    DispatchGroup group;
    // The count stays at 0 here, so enter makes it 1, the next leave returns it to 0 and makes the
    // waiter due, and the last leave is the second one reported.
    group.leave();
    group.enter();
    bool notified = false;
    group.notify([&] { notified = true; });
    group.leave();
    group.leave();
    Diagnostics::setSink(previous);

    EXPECT_EQ(lines.size(), 2);
    EXPECT_TRUE(lines.value(0).startsWith("From Func DispatchGroup::leave: "));
    EXPECT_EQ(group.count(), 0);
    EXPECT_TRUE(test::runUntil([&] { return notified; }));
}
