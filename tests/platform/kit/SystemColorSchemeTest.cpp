/*
 * Runs SystemColorScheme on a private D-Bus and checks that the shared system style follows the
 * desktop portal or, failing that, the application palette. In one test a FakePortal holds the
 * starting value and announce sends later ones as SettingChanged signals; in the other no portal
 * is registered. Results are read from the shared Appearance, which outlives a test, so
 * DesktopScope resets it together with the palette. Bus traffic arrives through the event loop, so
 * its effects are awaited with runUntil.
 */
#include "platform/kit/base/SystemColorScheme.h"

#include "platform/kit/base/Appearance.h"
#include "tests/support/EventLoop.h"
#include "tests/support/PrivateBus.h"

#include <gtest/gtest.h>

#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QPalette>

using namespace ornivel;
using ornivel::test::PrivateBus;
using ornivel::test::runUntil;

namespace {

// The desktop portal's settings interface, serving one appearance value.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    // Has to be set before the scheme starts, since changing it later sends no signal; announce
    // does that separately.
    uint scheme = 0;

public slots:
    // Callable over the bus because it is a public slot and the object is registered with
    // ExportAllSlots. An unknown namespace or key is answered with an empty string, not an error.
    QDBusVariant Read(const QString& space, const QString& key)
    {
        if (space != SystemColorScheme::kNamespace || key != SystemColorScheme::kKey) return QDBusVariant(QVariant(QString()));
        // As the portal answers: the value inside a variant, inside the reply's variant.
        return QDBusVariant(QVariant::fromValue(QDBusVariant(QVariant(scheme))));
    }
};

void announce(QDBusConnection& bus, const QString& space, const QString& key, uint value)
{
    QDBusMessage signal = QDBusMessage::createSignal(SystemColorScheme::kPortalPath, SystemColorScheme::kSettingsInterface,
                                                     QStringLiteral("SettingChanged"));
    signal << space << key << QVariant::fromValue(QDBusVariant(QVariant(value)));
    // A fatal assertion leaves only this function, which must return void for it; the calling test
    // runs on and then fails in its own wait.
    ASSERT_TRUE(bus.send(signal));
}

QPalette paletteOf(const QColor& window, const QColor& text)
{
    QPalette palette;
    palette.setColor(QPalette::Window, window);
    palette.setColor(QPalette::WindowText, text);
    return palette;
}

// Puts the application palette and the system style back as they were.
struct DesktopScope {
    // Taken when the scope is constructed, so a DesktopScope has to be declared before the test
    // sets its own palette.
    QPalette palette = QGuiApplication::palette();
    ~DesktopScope()
    {
        QGuiApplication::setPalette(palette);
        Appearance::shared().setSystemStyle(UserInterfaceStyle::Light);
    }
};

UserInterfaceStyle systemStyle()
{
    return Appearance::shared().systemStyle();
}

} // namespace

TEST(SystemColorScheme, FollowsThePortalsPreferenceAsItChanges)
{
    PrivateBus bus;
    if (!bus.isRunning()) GTEST_SKIP() << "dbus-daemon is not available";
    DesktopScope keep;
    QGuiApplication::setPalette(paletteOf(Qt::white, Qt::black));

    QDBusConnection desktop = bus.connect("fake-portal");
    FakePortal portal;
    portal.scheme = 1;
    // The object goes up before the service name, so whoever sees the name finds the object
    // already answering.
    ASSERT_TRUE(desktop.registerObject(SystemColorScheme::kPortalPath, &portal, QDBusConnection::ExportAllSlots));
    ASSERT_TRUE(desktop.registerService(SystemColorScheme::kPortalService));

    // The scheme gets its own connection, so calls and signals really cross the bus between two
    // clients.
    SystemColorScheme scheme(bus.connect("app"));
    scheme.start();
    ASSERT_TRUE(runUntil([] { return systemStyle() == UserInterfaceStyle::Dark; }, 10'000)) << "the desktop prefers dark";

    announce(desktop, SystemColorScheme::kNamespace, SystemColorScheme::kKey, 2);
    ASSERT_TRUE(runUntil([] { return systemStyle() == UserInterfaceStyle::Light; }, 10'000)) << "now light";

    // Another setting changes nothing; "no preference" hands the choice to the palette.
    announce(desktop, SystemColorScheme::kNamespace, QStringLiteral("accent-color"), 1);
    announce(desktop, QStringLiteral("org.gnome.desktop.interface"), SystemColorScheme::kKey, 1);
    // The palette turns dark while the portal still says light. That way the later 0 has a visible
    // effect: the style can become Dark only by leaving the portal's value for the palette.
    QGuiApplication::setPalette(paletteOf(QColor(0x20, 0x20, 0x24), QColor(0xEE, 0xEE, 0xEE)));
    announce(desktop, SystemColorScheme::kNamespace, SystemColorScheme::kKey, 0);
    ASSERT_TRUE(runUntil([] { return systemStyle() == UserInterfaceStyle::Dark; }, 10'000));
    EXPECT_EQ(scheme.style(), UserInterfaceStyle::Dark);
}

TEST(SystemColorScheme, WithoutAPortalThePaletteDecidesAndIsFollowed)
{
    PrivateBus bus;
    if (!bus.isRunning()) GTEST_SKIP() << "dbus-daemon is not available";
    DesktopScope keep;
    QGuiApplication::setPalette(paletteOf(QColor(0x1C, 0x1B, 0x1F), QColor(0xE6, 0xE1, 0xE5)));

    SystemColorScheme scheme(bus.connect("app-alone"));
    scheme.start();
    // No wait here: with no portal to answer, the palette's style must be in place by the time
    // start returns.
    EXPECT_EQ(systemStyle(), UserInterfaceStyle::Dark);

    QGuiApplication::setPalette(paletteOf(QColor(0xFE, 0xF7, 0xFF), QColor(0x1C, 0x1B, 0x1F)));
    ASSERT_TRUE(runUntil([] { return systemStyle() == UserInterfaceStyle::Light; }, 10'000)) << "the palette changed";
}

#include "SystemColorSchemeTest.moc"
