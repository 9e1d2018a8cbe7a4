#pragma once

#include "features/blocks/enhance/FaceFeature.h"
#include "platform/core/Image.h"

#include <QImage>

#include <memory>
#include <vector>

namespace ornivel {

class FaceRectangleDetector;

// Counts faces the way every face check of the app does: the picture is drawn upright, its
// longer side brought to scanSide pixels (smaller pictures are enlarged), and that rendering is
// scanned, so the cost is the same whatever the source size.
class FaceFeatureScanner {
public:
    static constexpr double scanSide = 500.0;

    explicit FaceFeatureScanner(std::shared_ptr<const FaceRectangleDetector> detector);

    // The picture drawn upright into (w·s, h·s) pixels, w and h its size in points and
    // s = min(scanSide / w, scanSide / h), on a transparent ground; a null image when the picture
    // has no size.
    static QImage uprightRendering(const Image& picture);

    // The faces of the rendering; empty when there is none, when the picture cannot be drawn
    // and when the detector fails. Runs on the calling thread; safe from any thread.
    std::vector<FaceFeature> scan(const Image& picture) const;

private:
    std::shared_ptr<const FaceRectangleDetector> m_detector;
};

} // namespace ornivel
