/*
 * Keeps Appearance told of the desktop's light or dark preference, from the portal on the bus and
 * from the application palette. Portal answers and change signals pass through takePortalValue,
 * which stores a style or none, while palette changes arrive through the event filter. Both end in
 * apply, which works the style out afresh, a stored portal style coming before the palette.
 */
#include "platform/kit/base/SystemColorScheme.h"

#include "platform/kit/base/Appearance.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QEvent>
#include <QGuiApplication>
#include <QPalette>

namespace ornivel {

SystemColorScheme::SystemColorScheme(QDBusConnection bus, QObject* parent) : QObject(parent), m_bus(std::move(bus)) {}

void SystemColorScheme::start()
{
    if (qApp) qApp->installEventFilter(this);
    // The portal answers later, so the palette gives the first style; it stays the source when the
    // bus is not connected.
    apply();
    if (!m_bus.isConnected()) return;

    const QString service = QString::fromLatin1(kPortalService);
    const QString path = QString::fromLatin1(kPortalPath);
    const QString interface = QString::fromLatin1(kSettingsInterface);
    // Subscribed before the read is sent, so that a change made in between is not missed.
    m_bus.connect(service, path, interface, QStringLiteral("SettingChanged"), this, SLOT(settingChanged(QDBusMessage)));

    QDBusMessage read = QDBusMessage::createMethodCall(service, path, interface, QStringLiteral("Read"));
    read << QString::fromLatin1(kNamespace) << QString::fromLatin1(kKey);
    // The call is asynchronous, so start does not wait for the portal. The watcher is a child of
    // this object and goes with it if no answer has come.
    auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(read), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* call) {
        call->deleteLater();
        const QDBusMessage reply = call->reply();
        // No portal, or one without the setting: the palette keeps deciding.
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) return;
        takePortalValue(reply.arguments().constFirst());
    });
}

std::optional<UserInterfaceStyle> SystemColorScheme::styleFromPortalValue(uint value)
{
    if (value == 1) return UserInterfaceStyle::Dark;
    if (value == 2) return UserInterfaceStyle::Light;
    return std::nullopt;
}

UserInterfaceStyle SystemColorScheme::styleFromPalette(const QPalette& palette)
{
    // A window of lightness 30 under text of 220 gives Dark; equal values give Light.
    return palette.color(QPalette::Window).lightness() < palette.color(QPalette::WindowText).lightness()
        ? UserInterfaceStyle::Dark
        : UserInterfaceStyle::Light;
}

UserInterfaceStyle SystemColorScheme::style() const
{
    if (m_portalStyle) return *m_portalStyle;
    return styleFromPalette(QGuiApplication::palette());
}

bool SystemColorScheme::eventFilter(QObject* watched, QEvent* event)
{
    // While a portal style is stored, a palette change still runs apply but the style comes out
    // the same.
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) apply();
    return QObject::eventFilter(watched, event);
}

void SystemColorScheme::settingChanged(const QDBusMessage& message)
{
    // SettingChanged(namespace, key, value)
    const QVariantList arguments = message.arguments();
    // The portal sends this signal for other settings too, so they are dropped here by namespace
    // and key.
    if (arguments.size() == 3 && arguments[0].toString() == QLatin1String(kNamespace)
        && arguments[1].toString() == QLatin1String(kKey))
        takePortalValue(arguments[2]);
}

void SystemColorScheme::takePortalValue(const QVariant& value)
{
    // Read answers a variant inside a variant; the change signal carries one.
    QVariant inner = value;
    while (inner.metaType() == QMetaType::fromType<QDBusVariant>()) inner = qvariant_cast<QDBusVariant>(inner).variant();
    bool ok = false;
    const uint number = inner.toUInt(&ok);
    // A value that does not convert to a number, or a number other than 1 and 2, clears the stored
    // style and hands the choice back to the palette.
    m_portalStyle = ok ? styleFromPortalValue(number) : std::nullopt;
    apply();
}

void SystemColorScheme::apply()
{
    Appearance::shared().setSystemStyle(style());
}

} // namespace ornivel
