#pragma once

#include <QPainterPath>
#include <QRectF>
#include <QSizeF>

namespace ornivel {

// Rectangles with a radius of its own for each corner; a radius has a width and a height, so a
// corner can be elliptic, and a corner of (0, 0) stays square.
class BezierPath {
public:
    static QPainterPath roundedRect(const QRectF& rect, const QSizeF& topLeftRadius, const QSizeF& topRightRadius,
                                    const QSizeF& bottomLeftRadius, const QSizeF& bottomRightRadius);
};

} // namespace ornivel
