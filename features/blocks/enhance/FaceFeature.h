#pragma once

#include <QRectF>

namespace ornivel {

// A face found by a face count. bounds is in pixels of the upright rendering that was scanned
// (see FaceFeatureScanner), top-left origin, not of the full-size picture.
struct FaceFeature {
    QRectF bounds;

    bool operator==(const FaceFeature&) const = default;
};

} // namespace ornivel
