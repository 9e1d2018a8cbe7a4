#include "features/roads/inpainting/mask/ZqvLine.h"

namespace ornivel {

ZqvLine::ZqvLine(ZqvLinePenMode penMode, unsigned penWidth, QColor penColor, QPainterPath path, double pixelsPerPoint)
    : penMode(penMode), penWidth(penWidth), penColor(std::move(penColor)), path(std::move(path))
    , pixelsPerPoint(pixelsPerPoint > 0 ? pixelsPerPoint : 1.0)
{
}

void ZqvLine::moveToPoint(const QPointF& point)
{
    path.moveTo(point);
}

void ZqvLine::addLineToPoint(const QPointF& point)
{
    path.lineTo(point);
}

StrokeStyle ZqvLine::strokeStyle() const
{
    StrokeStyle style;
    style.width = double(penWidth) * pixelsPerPoint;
    style.color = penColor;
    style.erases = penMode == ZqvLinePenModeEraser;
    style.cap = Qt::RoundCap;
    style.join = Qt::RoundJoin;
    // A mask pixel is painted or not: half-covered edge pixels would outlive the eraser as faint
    // slivers that still count as mask.
    style.antialiased = false;
    return style;
}

} // namespace ornivel
