/*
 * Fills the layer's bounds with a linear or radial gradient. The setters store their value and ask
 * for a redraw, and drawContent() builds the stops and the gradient afresh each time, so the
 * colours follow the style it is given.
 */
#include "platform/kit/layers/GradientLayer.h"

#include <QLineF>
#include <QPainter>

namespace ornivel {

void GradientLayer::setColors(const QList<Color>& colors)
{
    m_colors = colors;
    setNeedsDisplay();
}

void GradientLayer::setLocations(const QList<double>& locations)
{
    m_locations = locations;
    setNeedsDisplay();
}

void GradientLayer::setStartPoint(const QPointF& point)
{
    m_start = point;
    setNeedsDisplay();
}

void GradientLayer::setEndPoint(const QPointF& point)
{
    m_end = point;
    setNeedsDisplay();
}

void GradientLayer::setType(Type type)
{
    m_type = type;
    setNeedsDisplay();
}

void GradientLayer::drawContent(QPainter& painter, UserInterfaceStyle style) const
{
    if (m_colors.isEmpty()) return;
    const QRectF b = bounds();
    auto at = [&b](const QPointF& unit) { return QPointF(b.left() + unit.x() * b.width(), b.top() + unit.y() * b.height()); };
    QGradientStops stops;
    // Locations count only when there is one for each colour. Otherwise three colours fall at 0,
    // 0.5 and 1, and a single one at 0, which avoids dividing by zero.
    const bool located = m_locations.size() == m_colors.size();
    for (int i = 0; i < m_colors.size(); ++i) {
        const double position = located ? m_locations[i] : (m_colors.size() == 1 ? 0.0 : double(i) / double(m_colors.size() - 1));
        stops << QGradientStop(std::clamp(position, 0.0, 1.0), m_colors[i].isValid() ? m_colors[i].resolved(style) : QColor(Qt::transparent));
    }
    if (m_type == Type::Radial) {
        // The radius is measured after mapping to the bounds: at 200 by 100, from (0.5, 0.5) to
        // (1, 0.5) it is 100, to (0.5, 1) only 50.
        QRadialGradient g(at(m_start), QLineF(at(m_start), at(m_end)).length());
        g.setStops(stops);
        painter.fillRect(b, g);
    } else {
        QLinearGradient g(at(m_start), at(m_end));
        g.setStops(stops);
        painter.fillRect(b, g);
    }
}

} // namespace ornivel
