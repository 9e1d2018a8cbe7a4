/*
 * Keeps the system's light or dark style and derives from it the style of a widget and a matching
 * palette. Unspecified stands for following the system: resolve replaces it with the stored style,
 * and the setter turns it into Light before storing.
 */
#include "platform/kit/Appearance.h"

#include "platform/kit/TraitEnvironment.h"

#include <QWidget>

namespace ornivel {

// The instance is never deleted, so it stays usable while other static objects are destroyed at
// exit.
Appearance& Appearance::shared()
{
    static Appearance* instance = new Appearance;
    return *instance;
}

void Appearance::setSystemStyle(UserInterfaceStyle style)
{
    if (style == UserInterfaceStyle::Unspecified) style = UserInterfaceStyle::Light;
    // Compared after the replacement above, so Unspecified following Light emits nothing.
    if (style == m_systemStyle) return;
    m_systemStyle = style;
    emit systemStyleChanged();
}

UserInterfaceStyle Appearance::resolve(UserInterfaceStyle override)
{
    return override == UserInterfaceStyle::Unspecified ? shared().systemStyle() : override;
}

UserInterfaceStyle Appearance::styleOf(const QWidget* widget)
{
    // The walk starts at the widget itself, and the nearest trait environment decides; a null
    // widget or a chain without one gets the system style.
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* environment = dynamic_cast<const TraitEnvironment*>(w))
            return environment->traitCollection().userInterfaceStyle;
    }
    return shared().systemStyle();
}

QEvent::Type Appearance::traitChangeEventType()
{
    // Each registration yields a new number, so the static keeps senders and receivers on the same
    // one.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QPalette Appearance::palette(UserInterfaceStyle style)
{
    const bool dark = resolve(style) == UserInterfaceStyle::Dark;
    const QColor base = dark ? QColor(0x1C, 0x1C, 0x1E) : QColor(Qt::white);
    const QColor text = dark ? QColor(Qt::white) : QColor(Qt::black);
    const QColor secondary = dark ? QColor(0x2C, 0x2C, 0x2E) : QColor(0xF2, 0xF2, 0xF7);
    QPalette palette;
    palette.setColor(QPalette::Window, base);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, secondary);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, secondary);
    palette.setColor(QPalette::ButtonText, text);
    // The light placeholder colour is translucent: alpha 0x99 is 153 of 255, or 60%.
    palette.setColor(QPalette::PlaceholderText, dark ? QColor(0x8E, 0x8E, 0x93) : QColor(0x3C, 0x3C, 0x43, 0x99));
    palette.setColor(QPalette::Highlight, QColor(0x0A, 0x84, 0xFF));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

} // namespace ornivel
