#pragma once

#include "platform/kit/base/UserInterfaceStyle.h"

#include <QColor>
#include <QString>

#include <optional>

class QWidget;

namespace ornivel {

// A colour as the screens hold it: a fixed value, a light/dark pair, or a name of the colour
// catalogue. Pairs and names resolve when drawn, so they follow the window's appearance.
class Color {
public:
    Color() = default; // no colour
    Color(const QColor& fixed); // NOLINT: a plain colour converts implicitly
    Color(Qt::GlobalColor fixed) : Color(QColor(fixed)) {} // NOLINT

    // A catalogue colour; nothing when the catalogue has no such name.
    static std::optional<Color> named(const QString& name);
    static Color dynamic(const QColor& light, const QColor& dark);

    bool isValid() const;
    // The catalogue name, empty for other colours.
    QString name() const { return m_name; }

    QColor resolved(UserInterfaceStyle style) const;
    QColor resolved(const QWidget* widget) const;

    bool operator==(const Color& other) const = default;

private:
    QColor m_light;
    QColor m_dark;
    QString m_name;
};

} // namespace ornivel
