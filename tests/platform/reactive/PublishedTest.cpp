/*
 * Checks the order of events in Published: sink hands the stored value to the new subscriber at
 * once, and an assignment, by operator= or by set, stores first and then calls the subscribers on
 * the assigning thread. No event loop runs here, so the expectations right after an assignment
 * hold because delivery is synchronous.
 */
#include "platform/reactive/Published.h"

#include <gtest/gtest.h>

#include <QList>
#include <QThread>

#include <optional>
#include <thread>

using namespace ornivel;

TEST(Published, ANewSubscriberGetsTheCurrentValueThenEveryAssignmentEqualOnesIncluded)
{
    Published<std::optional<bool>> flag;
    flag = true;
    QList<std::optional<bool>> seen;
    auto subscription = flag.sink([&](const std::optional<bool>& value) { seen << value; });
    EXPECT_EQ(seen, (QList<std::optional<bool>>{true}));

    flag = true;
    flag.set(false);
    flag = false;
    flag = std::nullopt;
    EXPECT_EQ(seen, (QList<std::optional<bool>>{true, true, false, false, std::nullopt}));

    QList<std::optional<bool>> late;
    auto lateSubscription = flag.sink([&](const auto& value) { late << value; });
    EXPECT_EQ(late, (QList<std::optional<bool>>{std::nullopt}));
}

TEST(Published, DeliversOnTheAssigningThreadWithTheValueAlreadyStored)
{
    Published<int> counter(1);
    QThread* deliveredOn = nullptr;
    int storedDuringDelivery = 0;
    auto subscription = counter.sink([&](int value) {
        deliveredOn = QThread::currentThread();
        storedDuringDelivery = counter.value();
        EXPECT_EQ(value, storedDuringDelivery);
    });

    QThread* worker = nullptr;
    // join orders the worker's writes before the reads below, so the plain captured variables need
    // no lock.
    std::thread([&] {
        worker = QThread::currentThread();
        counter = 7;
    }).join();
    EXPECT_EQ(deliveredOn, worker);
    EXPECT_EQ(storedDuringDelivery, 7);
}

TEST(Published, SubscribingAndCancellingInsideADeliveryIsSafe)
{
    Published<int> value(0);
    QList<int> first, second, added;
    AnyCancellable secondSubscription;
    AnyCancellable addedSubscription;
    // sink delivers 0 before firstSubscription has been assigned; no branch matches 0, so the
    // handle is not touched until it is complete.
    AnyCancellable firstSubscription = value.sink([&](int v) {
        first << v;
        if (v == 1) secondSubscription.cancel(); // a later subscriber of this very delivery
        if (v == 2) addedSubscription = value.sink([&](int w) { added << w; });
        if (v == 3) firstSubscription.cancel(); // itself
    });
    secondSubscription = value.sink([&](int v) { second << v; });

    for (int v : {1, 2, 3, 4}) value = v;
    EXPECT_EQ(first, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(second, (QList<int>{0}));
    EXPECT_EQ(added, (QList<int>{2, 3, 4})) << "starts with the value of the delivery it joined";
    // Only the added subscriber is left: the second was cancelled at 1, before its turn came, and
    // the first cancelled itself at 3.
    EXPECT_EQ(value.subscriberCount(), 1u);
}
