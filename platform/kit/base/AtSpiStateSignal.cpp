#include "platform/kit/base/AtSpiStateSignal.h"

#include <QAccessible>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QString>

namespace ornivel {

namespace {

// The names Qt's bridge gives its connection and its objects.
constexpr char kConnection[] = "a11y";
constexpr char kObjectPrefix[] = "/org/a11y/atspi/accessible/";
constexpr char kRoot[] = "/org/a11y/atspi/accessible/root";

QVariant reference(const QDBusConnection& connection, const QString& path)
{
    QDBusArgument argument;
    argument.beginStructure();
    argument << connection.baseService() << QDBusObjectPath(path);
    argument.endStructure();
    return QVariant::fromValue(argument);
}

} // namespace

void AtSpiStateSignal::send(QAccessibleInterface* object, const QString& state, bool on)
{
    if (!object || !object->isValid()) return;
    const QDBusConnection connection(QString::fromLatin1(kConnection));
    if (!connection.isConnected()) return;
    const QString path = QString::fromLatin1(kObjectPrefix) + QString::number(QAccessible::uniqueId(object));
    QDBusMessage signal = QDBusMessage::createSignal(path, QStringLiteral("org.a11y.atspi.Event.Object"), QStringLiteral("StateChanged"));
    // What Qt's bridge sends with its own: the state, on or off, the object and the application.
    signal << state << int(on) << 0 << QVariant::fromValue(QDBusVariant(reference(connection, path)))
           << reference(connection, QString::fromLatin1(kRoot));
    connection.send(signal);
}

} // namespace ornivel
