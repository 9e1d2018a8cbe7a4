#pragma once

#include <QPainterPath>
#include <QRectF>

namespace ornivel {

// A radius for each corner of a rectangle.
struct CornerRadii {
    double topLeft = 0;
    double topRight = 0;
    double bottomRight = 0;
    double bottomLeft = 0;

    static CornerRadii uniform(double radius) { return CornerRadii{radius, radius, radius, radius}; }
    bool isZero() const { return topLeft <= 0 && topRight <= 0 && bottomRight <= 0 && bottomLeft <= 0; }
    bool operator==(const CornerRadii&) const = default;

    // The rounded rectangle; radii too large for the rectangle shrink together so that
    // neighbouring corners never overlap.
    QPainterPath path(const QRectF& rect) const;
};

} // namespace ornivel
