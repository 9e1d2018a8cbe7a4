/*
 * Holds one system-wide style and resolves overrides, widgets and palettes against it. The stored
 * style is never Unspecified, so resolve always ends in a concrete style, which the colour lookups
 * rely on. A change is announced by a signal, and only when the style really differs.
 */
#include "platform/kit/base/Appearance.h"

#include "platform/kit/base/SystemColors.h"
#include "platform/kit/base/TraitEnvironment.h"

#include <QWidget>

namespace ornivel {

Appearance& Appearance::shared()
{
    static Appearance* instance = new Appearance;
    return *instance;
}

void Appearance::setSystemStyle(UserInterfaceStyle style)
{
    // Mapped before the comparison, so that going from Light to Unspecified counts as no change
    // and emits nothing.
    if (style == UserInterfaceStyle::Unspecified) style = UserInterfaceStyle::Light;
    if (style == m_systemStyle) return;
    m_systemStyle = style;
    emit systemStyleChanged();
}

UserInterfaceStyle Appearance::resolve(UserInterfaceStyle override)
{
    return override == UserInterfaceStyle::Unspecified ? shared().systemStyle() : override;
}

// Starts at the widget itself and climbs its parents, so the nearest environment wins. A null
// widget, or one with no environment above it, gets the system style.
UserInterfaceStyle Appearance::styleOf(const QWidget* widget)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* environment = dynamic_cast<const TraitEnvironment*>(w))
            return environment->traitCollection().userInterfaceStyle;
    }
    return shared().systemStyle();
}

QEvent::Type Appearance::traitChangeEventType()
{
    // Each registration hands out a new number, so it is done once and kept; otherwise senders and
    // receivers would compare different types.
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

QPalette Appearance::palette(UserInterfaceStyle style)
{
    const UserInterfaceStyle resolved = resolve(style);
    const QColor base = SystemColors::background().resolved(resolved);
    const QColor text = SystemColors::label().resolved(resolved);
    const QColor secondary = SystemColors::secondaryBackground().resolved(resolved);
    // Colours set without a colour group apply to active, inactive and disabled widgets alike, so
    // disabled text is not dimmed by this palette.
    QPalette palette;
    palette.setColor(QPalette::Window, base);
    palette.setColor(QPalette::WindowText, text);
    palette.setColor(QPalette::Base, base);
    palette.setColor(QPalette::AlternateBase, secondary);
    palette.setColor(QPalette::Text, text);
    palette.setColor(QPalette::Button, secondary);
    palette.setColor(QPalette::ButtonText, text);
    palette.setColor(QPalette::PlaceholderText, SystemColors::placeholderText().resolved(resolved));
    palette.setColor(QPalette::Highlight, SystemColors::tint().resolved(resolved));
    palette.setColor(QPalette::HighlightedText, Qt::white);
    return palette;
}

} // namespace ornivel
