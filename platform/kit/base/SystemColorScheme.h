#pragma once

#include "platform/kit/base/UserInterfaceStyle.h"

#include <QDBusConnection>
#include <QDBusMessage> // complete for moc: the bus matches the slot by its parameter type
#include <QObject>

#include <optional>

class QPalette;

namespace ornivel {

// Tells Appearance whether the desktop prefers light or dark, and again whenever that changes.
// The preference comes from the freedesktop appearance setting ("color-scheme" in
// "org.freedesktop.appearance") that the desktop portal serves on the session bus; where there
// is no portal, or it states no preference, the application palette decides.
class SystemColorScheme : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kPortalService = "org.freedesktop.portal.Desktop";
    static constexpr const char* kPortalPath = "/org/freedesktop/portal/desktop";
    static constexpr const char* kSettingsInterface = "org.freedesktop.portal.Settings";
    static constexpr const char* kNamespace = "org.freedesktop.appearance";
    static constexpr const char* kKey = "color-scheme";

    explicit SystemColorScheme(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    // Applies what the palette says at once, then asks the portal and follows its changes.
    void start();

    // The portal's value: 1 prefers dark, 2 prefers light, anything else states no preference.
    static std::optional<UserInterfaceStyle> styleFromPortalValue(uint value);
    // Dark when the window colour is darker than its text.
    static UserInterfaceStyle styleFromPalette(const QPalette& palette);

    // What the desktop prefers now, as last learnt.
    UserInterfaceStyle style() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void settingChanged(const QDBusMessage& message);

private:
    void takePortalValue(const QVariant& value);
    void apply();

    QDBusConnection m_bus;
    std::optional<UserInterfaceStyle> m_portalStyle;
};

} // namespace ornivel
