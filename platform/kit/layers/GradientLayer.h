#pragma once

#include "platform/kit/layers/Layer.h"

#include <QList>
#include <QPointF>

namespace ornivel {

// A layer filled with a gradient across its bounds: axial from startPoint to endPoint, or radial
// from startPoint out to endPoint; both in unit coordinates of the bounds ((0, 0) top-left,
// (1, 1) bottom-right). Locations are fractions for the colours, evenly spread when left empty.
class GradientLayer : public Layer {
public:
    enum class Type { Axial, Radial };

    QList<Color> colors() const { return m_colors; }
    void setColors(const QList<Color>& colors);
    QList<double> locations() const { return m_locations; }
    void setLocations(const QList<double>& locations);
    QPointF startPoint() const { return m_start; }
    void setStartPoint(const QPointF& point);
    QPointF endPoint() const { return m_end; }
    void setEndPoint(const QPointF& point);
    Type type() const { return m_type; }
    void setType(Type type);

protected:
    void drawContent(QPainter& painter, UserInterfaceStyle style) const override;

private:
    QList<Color> m_colors;
    QList<double> m_locations;
    QPointF m_start{0.5, 0};
    QPointF m_end{0.5, 1};
    Type m_type = Type::Axial;
};

} // namespace ornivel
