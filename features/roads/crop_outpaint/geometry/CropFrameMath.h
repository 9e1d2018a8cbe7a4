#pragma once

#include "features/roads/crop_outpaint/geometry/GridGeometry.h"

#include <QPointF>
#include <QRectF>

namespace ornivel {

// Rectangles of the crop canvas: the largest grid of a ratio, rotation about the pivot, and the
// grid as a drag of one edge or corner leaves it.
class CropFrameMath {
public:
    static constexpr double kMinimumSide = 60;

    // The largest rectangle of ratio r (width / height) centred in the area; the area itself for
    // r not above 0 or not finite.
    static QRectF maxGridRect(const QRectF& area, double ratio);
    // The bounding rectangle of r turned by theta (radians, clockwise on screen) about pivot.
    static QRectF rotated(const QRectF& rect, double theta, const QPointF& pivot);
    // A side length that follows the finger (wanted), bounded by the room and, from below, by the
    // minimum; a room smaller than the minimum wins.
    static double boundedLength(double wanted, double room, double minimum = kMinimumSide);
    // The grid after dragging edge of start to point inside the inset area, with ratio r locked
    // when above 0.
    static QRectF movedGrid(const QRectF& start, const QRectF& insetArea, double ratio, GridEdge edge,
                            const QPointF& point, double minimum = kMinimumSide);
    // A finite ratio above 0, else nothing usable (0).
    static bool isUsableRatio(double ratio);
};

} // namespace ornivel
