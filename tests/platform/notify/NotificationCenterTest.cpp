/*
 * Pins down the delivery rules of the notification center: who gets a post, on which thread, and
 * when an observer stops getting any. Handlers run inside the post call and record into locals
 * they capture by reference, so a test can check the result on the next line. Apart from the last
 * test, each builds its own center and shares no observers with the others.
 */
#include "platform/notify/NotificationCenter.h"

#include <gtest/gtest.h>

#include <QObject>
#include <QStringList>
#include <QThread>

#include <thread>

using namespace ornivel;

TEST(NotificationCenter, PostReachesObserversOfThatNameAtOnceWithItsUserInfo)
{
    NotificationCenter center;
    QList<Notification> tokens;
    QStringList everything;
    center.addObserver("token", nullptr, [&](const Notification& n) { tokens << n; });
    center.addObserver("onboarded", nullptr, [&](const Notification&) { ADD_FAILURE() << "wrong name"; });
    // A null name subscribes to posts of every name.
    center.addObserver(QString(), nullptr, [&](const Notification& n) { everything << n.name; });

    center.post("token", {{"token", "abc123"}});
    // Differs from the first post only in case, so it must miss the "token" observer and reach
    // just the catch-all.
    center.post("Token");
    ASSERT_EQ(tokens.size(), 1);
    EXPECT_EQ(tokens[0].userInfo.value("token").toString(), "abc123");
    EXPECT_EQ(everything, (QStringList{"token", "Token"}));
}

TEST(NotificationCenter, DeliversOnThePostingThread)
{
    NotificationCenter center;
    QThread* deliveredOn = nullptr;
    QObject mainThreadContext;
    // The context belongs to the test's thread, which runs no event loop here; a delivery queued
    // to that thread would leave deliveredOn null.
    center.addObserver("ping", &mainThreadContext, [&](const Notification&) { deliveredOn = QThread::currentThread(); });
    QThread* poster = nullptr;
    std::thread([&] {
        poster = QThread::currentThread();
        center.post("ping");
    }).join();
    EXPECT_EQ(deliveredOn, poster);
}

TEST(NotificationCenter, AnObserverEndsWithItsTokenOrItsContext)
{
    NotificationCenter center;
    int byToken = 0, byContext = 0, byRemoveAll = 0, kept = 0;
    // The handler below keeps a copy of this pointer, so the use count falls back to 1 only when
    // the handler itself is destroyed.
    auto held = std::make_shared<int>(0);
    const auto token = center.addObserver("n", nullptr, [&](const Notification&) { ++byToken; });
    auto context = std::make_unique<QObject>();
    center.addObserver("n", context.get(), [&, held](const Notification&) { ++byContext; });
    QObject screen;
    center.addObserver("n", &screen, [&](const Notification&) { ++byRemoveAll; });
    center.addObserver("n", &screen, [&](const Notification&) { ++byRemoveAll; });
    center.addObserver("n", nullptr, [&](const Notification&) { ++kept; });

    center.post("n");
    center.removeObserver(token);
    // Removing a token twice must do no harm to the remaining observers.
    center.removeObserver(token);
    context.reset();
    center.removeObservers(&screen);
    center.post("n");

    EXPECT_EQ(byToken, 1);
    EXPECT_EQ(byContext, 1);
    EXPECT_EQ(held.use_count(), 1) << "the handler is released with its context";
    // Two handlers ran once each, in the first post; the kept one ran once in each of two posts.
    EXPECT_EQ(byRemoveAll, 2);
    EXPECT_EQ(kept, 2);
    EXPECT_EQ(center.observerCount(), 1u);
}

TEST(NotificationCenter, ObserversMayChangeTheListDuringAPost)
{
    NotificationCenter center;
    QStringList ran;
    // Declared before the first handler, which captures it by reference and reads it only during a
    // post, when it has been assigned.
    NotificationCenter::ObserverToken second;
    center.addObserver("n", nullptr, [&](const Notification&) {
        ran << "first";
        center.removeObserver(second);
        center.addObserver("n", nullptr, [&](const Notification&) { ran << "added"; });
    });
    second = center.addObserver("n", nullptr, [&](const Notification&) { ran << "second"; });

    center.post("n");
    EXPECT_EQ(ran, (QStringList{"first"}));
    ran.clear();
    // The first handler runs again and adds another observer, but only the one added during the
    // previous post is heard now.
    center.post("n");
    EXPECT_EQ(ran, (QStringList{"first", "added"}));
}

TEST(NotificationCenter, TheDefaultCenterIsOneInstance)
{
    EXPECT_EQ(&NotificationCenter::defaultCenter(), &NotificationCenter::defaultCenter());
}
