/*
 * Checks SerialQueue as one worker thread fed by a queue: tasks run singly, in the order they were
 * added, whichever thread added them. The label is readable from inside a task and empty on the
 * main thread. Destroying a queue first finishes what is already queued, so the first two tests
 * end its scope before they check results.
 */
#include "platform/dispatch/SerialQueue.h"

#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QThread>

#include <mutex>
#include <set>
#include <thread>
#include <vector>

using namespace ornivel;

TEST(SerialQueue, RunsTasksOneAtATimeInOrderOffTheMainThread)
{
    std::vector<int> order;
    std::set<QThread*> threads;
    std::atomic<int> running{0};
    std::atomic<int> finished{0};
    bool overlapped = false;
    QString labelInside;
    {
        SerialQueue queue("network");
        EXPECT_EQ(queue.label(), "network");
        for (int i = 0; i < 200; ++i)
            queue.async([&, i] {
                // A nonzero earlier value means another task was still between its add and its
                // subtract. The plain variables need no lock because only this queue's tasks write
                // them.
                if (running.fetch_add(1) != 0) overlapped = true;
                order.push_back(i);
                threads.insert(QThread::currentThread());
                labelInside = SerialQueue::currentLabel();
                running.fetch_sub(1);
                ++finished;
            });
        // Tasks from another thread and from the queue itself join the same line.
        std::thread([&] { queue.async([&] { order.push_back(1000); ++finished; }); }).join();
        // The outer task only passes the inner one on and is not counted, so 200 + 1 + 1 tasks
        // finish. The inner one lands behind 1000, which was queued before the outer task.
        queue.async([&] { queue.async([&] { order.push_back(2000); ++finished; }); });
        ASSERT_TRUE(test::runUntil([&] { return finished.load() == 202; }));
    }

    ASSERT_EQ(order.size(), 202u);
    for (int i = 0; i < 200; ++i) ASSERT_EQ(order[i], i);
    EXPECT_EQ(order[200], 1000);
    EXPECT_EQ(order[201], 2000);
    EXPECT_FALSE(overlapped);
    ASSERT_EQ(threads.size(), 1u);
    EXPECT_NE(*threads.begin(), QThread::currentThread());
    EXPECT_EQ(labelInside, "network");
    EXPECT_TRUE(SerialQueue::currentLabel().isEmpty());
}

TEST(SerialQueue, DestroyingTheQueueRunsWhatIsAlreadyQueued)
{
    std::atomic<int> ran{0};
    std::atomic<bool> destroying{false}, release{false};
    // Holds the first task until the destructor is about to start, so the rest are still queued.
    std::thread releaser([&] {
        while (!destroying.load()) std::this_thread::yield();
        release = true;
    });
    {
        SerialQueue queue("drain");
        queue.async([&] {
            while (!release.load()) std::this_thread::yield();
            ++ran;
        });
        for (int i = 0; i < 10; ++i) queue.async([&] { ++ran; });
        // Set as the last statement so the destructor follows directly; the held task cannot
        // finish earlier, because release waits for this flag.
        destroying = true;
    }
    releaser.join();
    EXPECT_EQ(ran.load(), 11);
}

TEST(SerialQueue, TwoQueuesHaveTheirOwnThreadsAndLabels)
{
    SerialQueue a("a"), b("b");
    std::mutex mutex;
    QStringList labels;
    QThread* threadA = nullptr;
    QThread* threadB = nullptr;
    a.async([&] { std::lock_guard l(mutex); labels << SerialQueue::currentLabel(); threadA = QThread::currentThread(); });
    b.async([&] { std::lock_guard l(mutex); labels << SerialQueue::currentLabel(); threadB = QThread::currentThread(); });
    // Each task adds its label and stores its thread under one lock, so two labels seen under the
    // lock mean both pointers are set.
    ASSERT_TRUE(test::runUntil([&] { std::lock_guard l(mutex); return labels.size() == 2; }));
    std::lock_guard l(mutex);
    // The two queues run independently, so either label may come first.
    labels.sort();
    EXPECT_EQ(labels, (QStringList{"a", "b"}));
    EXPECT_NE(threadA, threadB);
    EXPECT_EQ(threadA, a.thread());
}
