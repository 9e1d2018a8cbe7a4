/*
 * Converts face boxes between normalised lower-left coordinates and top-left pixels, each method
 * undoing the other.
 */
#include "platform/vision/FaceObservation.h"

namespace ornivel {

QRectF FaceObservation::imageRect(const QSizeF& imageSize) const
{
    const double w = imageSize.width();
    const double h = imageSize.height();
    const QRectF& b = boundingBox;
    // In a 200 x 100 image, (0.1, 0.2, 0.3, 0.4) becomes x 20, y 80 - 40 = 40, 60 wide, 40 high.
    return {b.x() * w, (1.0 - b.y()) * h - b.height() * h, b.width() * w, b.height() * h};
}

FaceObservation FaceObservation::fromImageRect(const QRectF& rect, const QSizeF& imageSize)
{
    const double w = imageSize.width();
    const double h = imageSize.height();
    if (w <= 0 || h <= 0) return {};
    return {QRectF(rect.x() / w, 1.0 - (rect.y() + rect.height()) / h, rect.width() / w, rect.height() / h)};
}

} // namespace ornivel
