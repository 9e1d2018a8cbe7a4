/*
 * Follows values through a Publisher chain from source to sink: map rewrites each one, the
 * replayed current value included, and receiveOnMain queues them for the main thread's event loop.
 * A publisher does not keep its source alive, so a sink made after the source is gone gets an
 * inactive subscription.
 */
#include "tests/support/PassthroughSubject.h"
#include "platform/reactive/Published.h"

#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QStringList>
#include <QThread>

#include <thread>

using namespace ornivel;

TEST(Publisher, MapTransformsEachValueReplayIncluded)
{
    Published<int> count(2);
    QStringList seen;
    auto subscription = count.publisher().map([](int n) { return QString::number(n * 10); }).sink([&](const QString& s) {
        seen << s;
    });
    count = 3;
    EXPECT_EQ(seen, (QStringList{"20", "30"}));
}

TEST(Publisher, ReceiveOnMainHopsInOrderAndStopsAtCancel)
{
    PassthroughSubject<int> subject;
    QList<int> seen;
    QList<QThread*> threads;
    auto subscription = subject.publisher().receiveOnMain().sink([&](int v) {
        seen << v;
        threads << QThread::currentThread();
    });
    std::thread([&] {
        for (int v : {1, 2, 3}) subject.send(v);
    }).join();
    // The sender has finished, yet nothing has arrived: the values wait until runUntil lets the
    // main thread process events.
    EXPECT_TRUE(seen.isEmpty());
    ASSERT_TRUE(test::runUntil([&] { return seen.size() == 3; }));
    EXPECT_EQ(seen, (QList<int>{1, 2, 3}));
    EXPECT_EQ(threads, (QList<QThread*>(3, qApp->thread())));

    subject.send(4); // on its way when the subscription ends
    subscription.cancel();
    // Gives the queued 4 its chance to arrive, so the unchanged size shows that cancel also stops
    // values already posted.
    QCoreApplication::processEvents();
    EXPECT_EQ(seen.size(), 3);
}

TEST(Publisher, APublisherOutlivingItsSourceDeliversNothing)
{
    auto source = std::make_unique<Published<int>>(1);
    auto publisher = source->publisher();
    source.reset();
    bool called = false;
    auto subscription = publisher.sink([&](int) { called = true; });
    EXPECT_FALSE(called);
    EXPECT_FALSE(subscription.isActive());
}
