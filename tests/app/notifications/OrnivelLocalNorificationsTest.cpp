/*
 * Tests the notification that announces a finished save: permission is settled first, then a
 * request is scheduled and delivered one second later, or a line is logged when permission is
 * refused. Results come in asynchronously, so the tests wait with runUntil for a pending request,
 * a callback or a log line, and only then move the manual clock. A replaced diagnostics sink
 * collects the log lines, and each test starts with its own centre whose permission is undecided.
 */
#include "app/notifications/OrnivelLocalNorifications.h"

#include "platform/core/Diagnostics.h"
#include "platform/dispatch/ManualClockScope.h"
#include "platform/usernotify/UserNotificationCenter.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QMutex>
#include <QUuid>

using namespace ornivel;
using Status = NotificationAuthorizationStatus;

namespace {

class OrnivelLocalNorificationsTest : public ::testing::Test {
protected:
    // Members are built in this order and destroyed in reverse, so the clock is in place before
    // the centre, and the centre outlives the notifications object that was given it. Keep the
    // order.
    ManualClockScope clock;
    UserNotificationCenter center{nullptr, Status::notDetermined};
    OrnivelLocalNorifications notifications{center};
    // Guards the lines, which the sink may add to from another thread while the test reads them.
    QMutex linesMutex;
    QStringList lines;
    Diagnostics::Sink previousSink;

    void SetUp() override
    {
        center.setForegroundProvider([] { return false; });
        // The sink captures this fixture, so TearDown has to put the previous one back before the
        // fixture goes away.
        previousSink = Diagnostics::setSink([this](const QString& line) {
            QMutexLocker lock(&linesMutex);
            lines << line;
        });
    }
    void TearDown() override { Diagnostics::setSink(previousSink); }

    // Returns a copy made under the lock, so callers can inspect it while more lines arrive.
    QStringList loggedLines()
    {
        QMutexLocker lock(&linesMutex);
        return lines;
    }
};

TEST_F(OrnivelLocalNorificationsTest, DownloadCompleteArrivesOneSecondAfterTheFirstSave)
{
    notifications.trigger("Download Complete");
    ASSERT_TRUE(test::runUntil([&] { return center.pendingNotificationRequests().size() == 1; }));
    EXPECT_EQ(center.authorizationStatus(), Status::authorized) << "the first save asks, and the answer is kept";
    // The callback writes to these locals by reference, possibly from another thread. That is why
    // they have a mutex and why the test waits for the value before going on.
    std::optional<NotificationSettings> settings;
    QMutex settingsMutex;
    center.getNotificationSettings([&](NotificationSettings s) {
        QMutexLocker lock(&settingsMutex);
        settings = s;
    });
    ASSERT_TRUE(test::runUntil([&] {
        QMutexLocker lock(&settingsMutex);
        return settings.has_value();
    }));
    using Option = NotificationAuthorizationOption;
    EXPECT_EQ(settings->grantedOptions, Option::alert | Option::badge | Option::sound) << "asks for alerts, badges and sounds";

    const NotificationRequest request = center.pendingNotificationRequests().front();
    EXPECT_EQ(request.content.title, "Download Complete");
    EXPECT_TRUE(request.content.body.isEmpty());
    EXPECT_FALSE(request.content.badge.has_value());
    EXPECT_TRUE(request.content.defaultSound);
    EXPECT_EQ(request.trigger, (TimeIntervalNotificationTrigger{1.0, false}));
    // QUuid::fromString gives a null id for text it cannot parse, so this checks that the
    // identifier is a well-formed UUID.
    EXPECT_FALSE(QUuid::fromString(request.identifier).isNull());

    // The two steps of 0.9 and 0.1 seconds straddle the due time: nothing has been delivered just
    // before one second, and one notification has at the full second.
    clock.clock().advance(0.9);
    EXPECT_TRUE(center.deliveredNotifications().isEmpty());
    clock.clock().advance(0.1);
    ASSERT_EQ(center.deliveredNotifications().size(), 1);
    EXPECT_TRUE(center.deliveredNotifications().front().shown);
    EXPECT_TRUE(loggedLines().isEmpty());
}

TEST_F(OrnivelLocalNorificationsTest, TwoSavesScheduleTwoNotifications)
{
    center.setAuthorizationStatus(Status::authorized);
    notifications.trigger(OrnivelLocalNorifications::downloadCompleteTitle());
    notifications.trigger(OrnivelLocalNorifications::downloadCompleteTitle());
    ASSERT_TRUE(test::runUntil([&] { return center.pendingNotificationRequests().size() == 2; }));
    const auto pending = center.pendingNotificationRequests();
    // Distinct identifiers keep the two saves apart as separate requests.
    EXPECT_NE(pending[0].identifier, pending[1].identifier);
    for (const NotificationRequest& request : pending) EXPECT_EQ(request.content.title, "Download Complete");

    clock.clock().advance(1.0);
    EXPECT_EQ(center.deliveredNotifications().size(), 2);
}

TEST_F(OrnivelLocalNorificationsTest, RefusedPermissionSchedulesNothingAndSaysSo)
{
    struct Case { Status status; bool promptAnswer; };
    // The first case is asked and answers no. The second is already denied, and its prompt answer
    // is yes, so asking again by mistake would end in authorized and fail the status check.
    for (const Case c : {Case{Status::notDetermined, false}, Case{Status::denied, true}}) {
        center.setAuthorizationStatus(c.status);
        center.setPromptAnswer(c.promptAnswer);
        { QMutexLocker lock(&linesMutex); lines.clear(); }
        notifications.trigger("Download Complete");
        // Nothing gets scheduled here, so the log line is the sign that the request has been dealt
        // with.
        ASSERT_TRUE(test::runUntil([&] { return !loggedLines().isEmpty(); }));
        EXPECT_EQ(loggedLines(), QStringList{"From Func trigger(_:): not authorized for notifications"});
        EXPECT_EQ(center.authorizationStatus(), Status::denied);
    }
    // Five seconds is well past the one-second delay, so a request scheduled by either case would
    // have been delivered by now.
    clock.clock().advance(5.0);
    EXPECT_TRUE(center.pendingNotificationRequests().isEmpty());
    EXPECT_TRUE(center.deliveredNotifications().isEmpty());
}

TEST_F(OrnivelLocalNorificationsTest, ProvisionalAndEphemeralCountAsAllowed)
{
    for (Status status : {Status::provisional, Status::ephemeral, Status::authorized}) {
        center.setAuthorizationStatus(status);
        // -1 means no answer yet. A refusal stores 0, which also ends the wait, so it fails at the
        // comparison and not by running out of time. It is atomic because the callback may come on
        // another thread.
        std::atomic<int> answer{-1};
        notifications.requestAuthorization([&](bool allowed) { answer = allowed ? 1 : 0; });
        ASSERT_TRUE(test::runUntil([&] { return answer >= 0; }));
        EXPECT_EQ(answer, 1) << int(status);
    }
}

} // namespace
