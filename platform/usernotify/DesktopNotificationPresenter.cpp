/*
 * Turns a notification request into one Notify call on a D-Bus connection and sends it without
 * reading a reply. onSessionBus() gives null when the bus is not connected, so its callers must
 * cope with having no presenter.
 */
#include "platform/usernotify/DesktopNotificationPresenter.h"

#include <QDBusMessage>
#include <QVariantMap>

namespace ornivel {

DesktopNotificationPresenter::DesktopNotificationPresenter(QDBusConnection connection, QString applicationName)
    : m_connection(std::move(connection)), m_applicationName(std::move(applicationName))
{
}

std::shared_ptr<DesktopNotificationPresenter> DesktopNotificationPresenter::onSessionBus(const QString& applicationName)
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) return nullptr;
    return std::make_shared<DesktopNotificationPresenter>(bus, applicationName);
}

void DesktopNotificationPresenter::show(const NotificationRequest& request, bool withSound)
{
    QDBusMessage call = QDBusMessage::createMethodCall(serviceName(), objectPath(), serviceName(), QStringLiteral("Notify"));
    QVariantMap hints;
    if (withSound) hints.insert(QStringLiteral("sound-name"), QStringLiteral("message-new-instant"));
    else hints.insert(QStringLiteral("suppress-sound"), true);
    // The casts matter, since the D-Bus signature follows the argument types. Zero replaces no
    // earlier notification, and -1 leaves the expiry time to the service.
    call << m_applicationName << uint(0) << QString() << request.content.title << request.content.body << QStringList()
         << hints << int(-1);
    m_connection.send(call);
}

} // namespace ornivel
