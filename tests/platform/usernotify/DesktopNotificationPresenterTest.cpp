#include "platform/usernotify/DesktopNotificationPresenter.h"

#include "tests/support/EventLoop.h"
#include "tests/support/PrivateBus.h"

#include <gtest/gtest.h>

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QVariantMap>

using namespace ornivel;
using ornivel::test::PrivateBus;

namespace {

// Stands in for the desktop's notification service on a private bus and records every call.
class FakeNotificationService : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Call { QString app; QString summary; QString body; QVariantMap hints; int timeout; };
    std::vector<Call> calls;

public slots:
    uint Notify(const QString& app, uint, const QString&, const QString& summary, const QString& body,
                const QStringList&, const QVariantMap& hints, int timeout)
    {
        calls.push_back({app, summary, body, hints, timeout});
        return uint(calls.size());
    }
};

TEST(DesktopNotificationPresenter, SendsNotifyToTheDesktopServiceOnTheBus)
{
    PrivateBus bus;
    if (!bus.isRunning()) GTEST_SKIP() << "dbus-daemon is not available";

    QDBusConnection serviceSide = bus.connect("fake-notification-service");
    FakeNotificationService service;
    ASSERT_TRUE(serviceSide.registerObject(DesktopNotificationPresenter::objectPath(), &service, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(serviceSide.registerService(DesktopNotificationPresenter::serviceName()));

    DesktopNotificationPresenter presenter(bus.connect("presenter"), "Ornivel");
    presenter.show(NotificationRequest{"id-1", {"Download Complete", QString(), true, std::nullopt}, {1.0, false}}, true);
    presenter.show(NotificationRequest{"id-2", {"Quiet", "body text", false, std::nullopt}, {1.0, false}}, false);

    ASSERT_TRUE(test::runUntil([&] { return service.calls.size() == 2; }, 10'000));
    EXPECT_EQ(service.calls[0].app, "Ornivel");
    EXPECT_EQ(service.calls[0].summary, "Download Complete");
    EXPECT_EQ(service.calls[0].body, "");
    EXPECT_EQ(service.calls[0].hints.value("sound-name").toString(), "message-new-instant");
    EXPECT_EQ(service.calls[0].timeout, -1);
    EXPECT_EQ(service.calls[1].summary, "Quiet");
    EXPECT_EQ(service.calls[1].body, "body text");
    EXPECT_TRUE(service.calls[1].hints.value("suppress-sound").toBool());
    EXPECT_FALSE(service.calls[1].hints.contains("sound-name"));
}

} // namespace

#include "DesktopNotificationPresenterTest.moc"
