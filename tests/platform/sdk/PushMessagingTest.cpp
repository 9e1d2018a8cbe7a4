/*
 * Checks when PushMessaging hands over its registration token and to whom. Setting a delegate is
 * enough to have the token delivered, but delivery happens from the event loop, so the tests spin
 * it with runUntil or processEvents before they look. Once delivered, the token is not delivered
 * again to a later delegate.
 */
#include "platform/sdk/PushMessaging.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace ornivel;
using ornivel::test::runUntil;
using ornivel::test::SdkTestScope;

namespace {

struct RecordingDelegate : PushMessagingDelegate {
    QList<std::optional<QString>> tokens;
    void messagingDidReceiveRegistrationToken(const std::optional<QString>& token) override { tokens << token; }
};

} // namespace

TEST(PushMessaging, HandsItsTokenToTheFirstDelegateOnceLater)
{
    SdkTestScope scope;
    auto push = std::make_shared<PushMessaging>();
    RecordingDelegate first;
    RecordingDelegate second;
    push->registerForRemoteNotifications();
    push->setDelegate(&first);
    EXPECT_TRUE(first.tokens.isEmpty()) << "the token comes after setDelegate returns";
    ASSERT_TRUE(runUntil([&] { return !first.tokens.isEmpty(); }));

    // The token has already gone out, so neither a new delegate nor the first one set again gets
    // it; the event loop runs once more to let a wrong second delivery show up.
    push->setDelegate(&second);
    push->setDelegate(&first);
    QCoreApplication::processEvents();

    ASSERT_EQ(first.tokens.size(), 1);
    ASSERT_TRUE(first.tokens.first().has_value());
    EXPECT_GE(first.tokens.first()->size(), 40);
    EXPECT_EQ(first.tokens.first(), push->registrationToken());
    EXPECT_TRUE(second.tokens.isEmpty());
    EXPECT_TRUE(push->isRegisteredForRemoteNotifications());
    EXPECT_EQ(scope.log().entries("push.didReceiveRegistrationToken").size(), 1);
    EXPECT_EQ(scope.log().events().first(), "push.registerForRemoteNotifications");
}

TEST(PushMessaging, ATokenNotYetHandedOverWaitsForTheNextDelegate)
{
    SdkTestScope scope;
    auto push = std::make_shared<PushMessaging>();
    RecordingDelegate gone;
    RecordingDelegate next;
    push->setDelegate(&gone);
    // Detached before the event loop has run, so the pending delivery finds no delegate and the
    // token stays undelivered for the next one.
    push->setDelegate(nullptr);
    QCoreApplication::processEvents();
    EXPECT_TRUE(gone.tokens.isEmpty());

    push->setDelegate(&next);
    ASSERT_TRUE(runUntil([&] { return !next.tokens.isEmpty(); }));
    EXPECT_EQ(next.tokens.size(), 1);
    EXPECT_TRUE(gone.tokens.isEmpty());
}

TEST(PushMessaging, EachRunMakesItsOwnToken)
{
    SdkTestScope scope;
    RecordingDelegate a;
    RecordingDelegate b;
    auto one = std::make_shared<PushMessaging>();
    auto two = std::make_shared<PushMessaging>();
    one->setDelegate(&a);
    two->setDelegate(&b);
    // The two deliveries may come in separate turns of the loop, so the wait covers both.
    ASSERT_TRUE(runUntil([&] { return !a.tokens.isEmpty() && !b.tokens.isEmpty(); }));
    EXPECT_NE(a.tokens.first(), b.tokens.first());
}
