#include "platform/usernotify/UserNotificationCenter.h"

#include "platform/dispatch/ManualClockScope.h"
#include "tests/support/EventLoop.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QThread>

#include <atomic>
#include <cmath>
#include <limits>

using namespace ornivel;
using Status = NotificationAuthorizationStatus;

namespace {

struct RecordingPresenter : NotificationPresenter {
    std::vector<std::pair<QString, bool>> shown; // title, sound
    void show(const NotificationRequest& request, bool withSound) override { shown.emplace_back(request.content.title, withSound); }
};

struct FixedDelegate : UserNotificationCenterDelegate {
    NotificationPresentationOptions options;
    NotificationPresentationOptions willPresent(const NotificationRequest&) override { return options; }
};

NotificationRequest request(const QString& id, double seconds = 1.0, bool repeats = false)
{
    return NotificationRequest{id, {QStringLiteral("Title ") + id, QString(), true, std::nullopt}, {seconds, repeats}};
}

class UserNotificationCenterTest : public ::testing::Test {
protected:
    ManualClockScope clock;
    std::shared_ptr<RecordingPresenter> presenter = std::make_shared<RecordingPresenter>();
    UserNotificationCenter center{presenter, Status::authorized};
    bool foreground = false;

    void SetUp() override { center.setForegroundProvider([this] { return foreground; }); }

    bool requestAuthorization()
    {
        std::atomic<int> answer{-1};
        center.requestAuthorization(NotificationAuthorizationOption::alert | NotificationAuthorizationOption::sound,
                                    [&](bool granted, std::optional<PlatformError>) { answer = granted ? 1 : 0; });
        EXPECT_TRUE(test::runUntil([&] { return answer >= 0; }));
        return answer == 1;
    }

    std::optional<PlatformError> add(NotificationRequest r)
    {
        std::atomic<bool> done{false};
        std::optional<PlatformError> error;
        center.add(std::move(r), [&](std::optional<PlatformError> e) { error = e; done = true; });
        EXPECT_TRUE(test::runUntil([&] { return done.load(); }));
        return error;
    }
};

TEST_F(UserNotificationCenterTest, RequestAnswersFromTheSettingAndRemembersThePromptAnswer)
{
    struct Case { Status status; bool promptAnswer; bool granted; Status after; };
    const Case cases[] = {
        {Status::notDetermined, true, true, Status::authorized},
        {Status::notDetermined, false, false, Status::denied},
        {Status::denied, true, false, Status::denied},
        {Status::authorized, false, true, Status::authorized},
        {Status::provisional, false, true, Status::provisional},
        {Status::ephemeral, false, true, Status::ephemeral},
    };
    for (const Case& c : cases) {
        center.setAuthorizationStatus(c.status);
        center.setPromptAnswer(c.promptAnswer);
        EXPECT_EQ(requestAuthorization(), c.granted) << int(c.status);
        EXPECT_EQ(center.authorizationStatus(), c.after);
    }
}

TEST_F(UserNotificationCenterTest, CallbacksRunOffTheMainThread)
{
    std::atomic<QThread*> thread{nullptr};
    std::optional<NotificationSettings> settings;
    center.getNotificationSettings([&](NotificationSettings s) { settings = s; thread = QThread::currentThread(); });
    ASSERT_TRUE(test::runUntil([&] { return thread.load() != nullptr; }));
    EXPECT_NE(thread.load(), QCoreApplication::instance()->thread());
    EXPECT_EQ(settings->authorizationStatus, Status::authorized);
}

TEST_F(UserNotificationCenterTest, RefusesRequestsWhenNotAllowedOrTheTriggerIsInvalid)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (double seconds : {0.0, -1.0, nan, inf}) {
        const auto error = add(request("bad", seconds));
        ASSERT_TRUE(error.has_value()) << seconds;
        EXPECT_EQ(error->code, int(UserNotificationCenter::ErrorCode::invalidTrigger));
    }
    EXPECT_EQ(add(request("often", 30, true))->code, int(UserNotificationCenter::ErrorCode::invalidTrigger));

    for (Status status : {Status::notDetermined, Status::denied}) {
        center.setAuthorizationStatus(status);
        const auto error = add(request("x"));
        ASSERT_TRUE(error.has_value());
        EXPECT_EQ(error->code, int(UserNotificationCenter::ErrorCode::notAllowed));
    }
    EXPECT_TRUE(center.pendingNotificationRequests().isEmpty());
}

TEST_F(UserNotificationCenterTest, DeliversWhenTheIntervalHasPassedOnTheClock)
{
    ASSERT_FALSE(add(request("a", 1.0)).has_value());
    ASSERT_EQ(center.pendingNotificationRequests().size(), 1);

    clock.clock().advance(0.99);
    EXPECT_TRUE(center.deliveredNotifications().isEmpty());
    clock.clock().advance(0.01);
    ASSERT_EQ(center.deliveredNotifications().size(), 1);
    const DeliveredNotification delivered = center.deliveredNotifications().front();
    EXPECT_EQ(delivered.request.identifier, "a");
    EXPECT_DOUBLE_EQ(delivered.deliveredAt, 1.0);
    EXPECT_TRUE(delivered.shown);
    EXPECT_TRUE(delivered.playedSound);
    ASSERT_EQ(presenter->shown.size(), 1u);
    EXPECT_EQ(presenter->shown.front(), std::make_pair(QString("Title a"), true));
    EXPECT_TRUE(center.pendingNotificationRequests().isEmpty());

    clock.clock().advance(100);
    EXPECT_EQ(center.deliveredNotifications().size(), 1) << "a request that does not repeat fires once";
}

TEST_F(UserNotificationCenterTest, ForegroundPresentationFollowsTheDelegate)
{
    using O = NotificationPresentationOption;
    FixedDelegate delegate;
    struct Case { bool foreground; bool hasDelegate; NotificationPresentationOptions options; bool shown; bool sound; };
    const Case cases[] = {
        {false, false, {}, true, true},
        {true, false, {}, false, false},
        {true, true, O::banner | O::sound, true, true},
        {true, true, O::banner, true, false},
        {true, true, O::list, true, false},
        {true, true, O::badge, false, false},
    };
    for (const Case& c : cases) {
        foreground = c.foreground;
        delegate.options = c.options;
        center.setDelegate(c.hasDelegate ? &delegate : nullptr);
        presenter->shown.clear();
        ASSERT_FALSE(add(request("n")).has_value());
        clock.clock().advance(1.0);
        const DeliveredNotification delivered = center.deliveredNotifications().back();
        EXPECT_EQ(delivered.appInForeground, c.foreground);
        EXPECT_EQ(delivered.shown, c.shown) << int(c.options);
        EXPECT_EQ(delivered.playedSound, c.sound) << int(c.options);
        EXPECT_EQ(presenter->shown.size(), c.shown ? 1u : 0u);
    }
    center.setDelegate(nullptr);
}

TEST_F(UserNotificationCenterTest, SameIdentifierReplacesAndRemovalCancels)
{
    add(request("same", 1.0));
    add(request("same", 5.0));
    add(request("other", 2.0));
    clock.clock().advance(3.0);
    ASSERT_EQ(center.deliveredNotifications().size(), 1);
    EXPECT_EQ(center.deliveredNotifications()[0].request.identifier, "other");

    center.removePendingNotificationRequests({"same"});
    clock.clock().advance(10.0);
    EXPECT_EQ(center.deliveredNotifications().size(), 1);

    add(request("tick", 60.0, true));
    clock.clock().advance(180.0);
    EXPECT_EQ(center.deliveredNotifications().size(), 4) << "a repeating request fires every interval";
    center.removeAllPendingNotificationRequests();
    clock.clock().advance(600.0);
    EXPECT_EQ(center.deliveredNotifications().size(), 4);
}

TEST_F(UserNotificationCenterTest, PermissionTakenBackBeforeDeliveryShowsNothing)
{
    add(request("late"));
    center.setAuthorizationStatus(Status::denied);
    clock.clock().advance(1.0);
    EXPECT_TRUE(center.deliveredNotifications().isEmpty());
    EXPECT_TRUE(presenter->shown.empty());
}

TEST_F(UserNotificationCenterTest, SoundNeedsTheSoundPermissionAndADefaultSound)
{
    center.setAuthorizationStatus(Status::notDetermined);
    std::atomic<bool> done{false};
    center.requestAuthorization(NotificationAuthorizationOption::alert, [&](bool, std::optional<PlatformError>) { done = true; });
    ASSERT_TRUE(test::runUntil([&] { return done.load(); }));
    add(request("alert only"));
    clock.clock().advance(1.0);

    center.setAuthorizationStatus(Status::authorized);
    NotificationRequest silent = request("silent");
    silent.content.defaultSound = false;
    add(silent);
    clock.clock().advance(1.0);

    ASSERT_EQ(center.deliveredNotifications().size(), 2);
    for (const DeliveredNotification& delivered : center.deliveredNotifications()) {
        EXPECT_TRUE(delivered.shown);
        EXPECT_FALSE(delivered.playedSound) << delivered.request.identifier.toStdString();
    }
}

} // namespace
