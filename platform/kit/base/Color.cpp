/*
 * Stores a colour either as a light and dark pair or as a catalogue name, and picks the actual
 * value only when asked. A fixed colour is a pair with both halves equal.
 */
#include "platform/kit/base/Color.h"

#include "platform/kit/base/Appearance.h"
#include "platform/kit/base/ColorCatalog.h"

namespace ornivel {

Color::Color(const QColor& fixed) : m_light(fixed), m_dark(fixed) {}

std::optional<Color> Color::named(const QString& name)
{
    if (!ColorCatalog::shared().contains(name)) return std::nullopt;
    // Only the name is kept, so a catalogue loaded later changes what this colour resolves to. If
    // the name has vanished by then, resolved gives an invalid QColor.
    Color color;
    color.m_name = name;
    return color;
}

Color Color::dynamic(const QColor& light, const QColor& dark)
{
    Color color;
    color.m_light = light;
    color.m_dark = dark;
    return color;
}

bool Color::isValid() const
{
    return !m_name.isEmpty() || m_light.isValid();
}

QColor Color::resolved(UserInterfaceStyle style) const
{
    style = Appearance::resolve(style);
    if (!m_name.isEmpty()) return ColorCatalog::shared().color(m_name, style).value_or(QColor());
    return style == UserInterfaceStyle::Dark ? m_dark : m_light;
}

QColor Color::resolved(const QWidget* widget) const
{
    return resolved(Appearance::styleOf(widget));
}

} // namespace ornivel
