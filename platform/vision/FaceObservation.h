#pragma once

#include <QRectF>
#include <QSizeF>

namespace ornivel {

// One face found in an image. boundingBox is normalised to the whole image (0 to 1 on both axes)
// with its origin at the lower left: x() and y() are the box's lower-left corner and y grows
// upwards. Geometry written against normalised face boxes expects exactly this form, so
// detectors convert into it once and callers convert out of it once, with imageRect().
struct FaceObservation {
    QRectF boundingBox;

    // The box in pixels of an image of the given size, with Qt's top-left origin.
    QRectF imageRect(const QSizeF& imageSize) const;
    // A top-left pixel rectangle of an image of the given size, as an observation.
    static FaceObservation fromImageRect(const QRectF& rect, const QSizeF& imageSize);

    bool operator==(const FaceObservation&) const = default;
};

} // namespace ornivel
