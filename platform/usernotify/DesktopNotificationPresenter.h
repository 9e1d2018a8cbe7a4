#pragma once

#include "platform/usernotify/NotificationPresenter.h"

#include <QDBusConnection>
#include <QString>

#include <memory>

namespace ornivel {

// Shows notifications through the desktop's notification service (org.freedesktop.Notifications)
// on a D-Bus connection. Calls do not wait for the service; a missing service is not an error.
class DesktopNotificationPresenter : public NotificationPresenter {
public:
    static QString serviceName() { return QStringLiteral("org.freedesktop.Notifications"); }
    static QString objectPath() { return QStringLiteral("/org/freedesktop/Notifications"); }

    DesktopNotificationPresenter(QDBusConnection connection, QString applicationName);

    // A presenter on the session bus, or none when there is no session bus.
    static std::shared_ptr<DesktopNotificationPresenter> onSessionBus(const QString& applicationName);

    void show(const NotificationRequest& request, bool withSound) override;

private:
    QDBusConnection m_connection;
    QString m_applicationName;
};

} // namespace ornivel
