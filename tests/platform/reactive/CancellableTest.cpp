/*
 * Checks how long a subscription lasts: sink returns a handle that owns it, and cancelling,
 * destroying or overwriting the handle ends delivery, while moving it passes delivery on. Counters
 * raised by the callbacks show which subscriptions were still live at each send.
 */
#include "platform/reactive/CancellableBag.h"
#include "tests/support/PassthroughSubject.h"
#include "platform/reactive/Published.h"

#include <gtest/gtest.h>

#include <vector>

using namespace ornivel;

TEST(AnyCancellable, DeliveryEndsOnCancelOrDestructionButNotOnMove)
{
    PassthroughSubject<int> subject;
    int cancelled = 0, destroyed = 0, moved = 0;
    AnyCancellable a = subject.sink([&](int) { ++cancelled; });
    std::optional<AnyCancellable> b = subject.sink([&](int) { ++destroyed; });
    AnyCancellable source = subject.sink([&](int) { ++moved; });
    AnyCancellable target = std::move(source);
    source = AnyCancellable(); // the moved-from one ends nothing

    subject.send(1);
    a.cancel();
    // A second cancel must do nothing.
    a.cancel();
    b.reset();
    subject.send(2);
    EXPECT_EQ(cancelled, 1);
    EXPECT_EQ(destroyed, 1);
    // Both sends arrive, since target took over the subscription before the first.
    EXPECT_EQ(moved, 2);
    EXPECT_EQ(subject.subscriberCount(), 1u);
}

TEST(AnyCancellable, AssigningOverALiveSubscriptionEndsIt)
{
    PassthroughSubject<int> subject;
    int old = 0, fresh = 0;
    AnyCancellable subscription = subject.sink([&](int) { ++old; });
    subscription = subject.sink([&](int) { ++fresh; });
    subject.send(1);
    EXPECT_EQ(old, 0);
    EXPECT_EQ(fresh, 1);
}

TEST(AnyCancellable, OutlivingItsSourceIsHarmless)
{
    AnyCancellable subscription;
    {
        // The source dies at the end of this block, before the handle that points to it.
        Published<int> value(1);
        subscription = value.sink([](int) {});
    }
    subscription.cancel();
    EXPECT_FALSE(subscription.isActive());
}

TEST(CancellableBag, HoldsSubscriptionsUntilItIsClearedOrGone)
{
    PassthroughSubject<int> subject;
    int inBag = 0, inVector = 0;
    std::vector<AnyCancellable> holder;
    {
        CancellableBag bag;
        subject.sink([&](int) { ++inBag; }).store(bag);
        bag += subject.sink([&](int) { ++inBag; });
        subject.sink([&](int) { ++inVector; }).store(holder);
        subject.send(1);
        bag.cancelAll();
        subject.send(2);
        bag += subject.sink([&](int) { ++inBag; });
        subject.send(3);
    }
    subject.send(4);
    // Two from the first send, none after cancelAll, and one from the subscription added later;
    // leaving the block ends that one too.
    EXPECT_EQ(inBag, 3);
    EXPECT_EQ(inVector, 4);
}
