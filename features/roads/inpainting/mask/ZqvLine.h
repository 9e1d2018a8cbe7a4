#pragma once

#include "features/roads/inpainting/mask/ZqvLinePenMode.h"
#include "platform/kit/base/StrokeStyle.h"

#include <QColor>
#include <QPainterPath>
#include <QPointF>

namespace ornivel {

// One stroke of the mask, fixed when it starts: its pen and the points it passed through, as one
// path of straight segments in mask pixels.
class ZqvLine {
public:
    // pixelsPerPoint: mask pixels per point of the unzoomed view, so that a width in points
    // paints the same size on screen whatever the picture's resolution.
    ZqvLine(ZqvLinePenMode penMode, unsigned penWidth, QColor penColor, QPainterPath path = {}, double pixelsPerPoint = 1.0);

    ZqvLinePenMode penMode;
    unsigned penWidth;
    QColor penColor;
    QPainterPath path;
    double pixelsPerPoint;

    void moveToPoint(const QPointF& point);
    void addLineToPoint(const QPointF& point);

    // How the line is stroked: round caps and joins, clearing for the eraser.
    StrokeStyle strokeStyle() const;
};

} // namespace ornivel
