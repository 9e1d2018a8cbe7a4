/*
 * Traces one closed outline, clockwise on screen, from the point just after the top-left corner
 * along the top, right, bottom and left edges. A square corner is a plain point; another is a
 * cubic curve between two points set back from it by its width and height. The radii are used as
 * given, so two that add up to more than their shared edge make the outline run back on itself.
 */
#include "ui/style/BezierPath.h"

namespace ornivel {

namespace {
bool isSquare(const QSizeF& radius)
{
    return radius.width() == 0 && radius.height() == 0;
}
} // namespace

QPainterPath BezierPath::roundedRect(const QRectF& rect, const QSizeF& topLeftRadius, const QSizeF& topRightRadius,
                                     const QSizeF& bottomLeftRadius, const QSizeF& bottomRightRadius)
{
    const double minX = rect.left();
    const double minY = rect.top();
    const double maxX = rect.right();
    const double maxY = rect.bottom();

    QPainterPath path;
    path.moveTo(isSquare(topLeftRadius) ? QPointF(minX, minY) : QPointF(minX + topLeftRadius.width(), minY));

    if (isSquare(topRightRadius)) {
        path.lineTo(maxX, minY);
    } else {
        const QSizeF r = topRightRadius;
        path.lineTo(maxX - r.width(), minY);
        // The second control point equals the end point, so this is not a circular arc. For a
        // rectangle from (0, 0) to (100, 50) and a radius of (10, 10), the curve runs from (90, 0)
        // to (100, 10) with (100, 0) as its first control point.
        path.cubicTo(QPointF(maxX, minY), QPointF(maxX, minY + r.height()), QPointF(maxX, minY + r.height()));
    }
    if (isSquare(bottomRightRadius)) {
        path.lineTo(maxX, maxY);
    } else {
        const QSizeF r = bottomRightRadius;
        path.lineTo(maxX, maxY - r.height());
        path.cubicTo(QPointF(maxX, maxY), QPointF(maxX - r.width(), maxY), QPointF(maxX - r.width(), maxY));
    }
    if (isSquare(bottomLeftRadius)) {
        path.lineTo(minX, maxY);
    } else {
        const QSizeF r = bottomLeftRadius;
        path.lineTo(minX + r.width(), maxY);
        path.cubicTo(QPointF(minX, maxY), QPointF(minX, maxY - r.height()), QPointF(minX, maxY - r.height()));
    }
    if (isSquare(topLeftRadius)) {
        path.lineTo(minX, minY);
    } else {
        const QSizeF r = topLeftRadius;
        path.lineTo(minX, minY + r.height());
        path.cubicTo(QPointF(minX, minY), QPointF(minX + r.width(), minY), QPointF(minX + r.width(), minY));
    }
    path.closeSubpath();
    return path;
}

} // namespace ornivel
