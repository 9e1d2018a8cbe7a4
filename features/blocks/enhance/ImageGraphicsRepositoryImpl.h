#pragma once

#include "features/blocks/enhance/FaceCropResult.h"
#include "features/blocks/enhance/FaceFeatureScanner.h"
#include "features/blocks/enhance/ImageGraphicsRepositoryProtocol.h"

#include <memory>

namespace ornivel {

class FaceRectangleDetector;

// Face count and crop to face over one face detector (by default OpenCV's frontal-face
// cascade). Holds no state between calls.
class ImageGraphicsRepositoryImpl final : public ImageGraphicsRepositoryProtocol {
public:
    // The border, in pixels, that cropToFace() leaves around the face.
    static constexpr double cropMargin = 20.0;

    ImageGraphicsRepositoryImpl();
    explicit ImageGraphicsRepositoryImpl(std::shared_ptr<const FaceRectangleDetector> detector);

    std::vector<FaceFeature> detectFaces(const Image& image) override;
    // Detects on the bitmap as stored (no orientation applied); a crop comes back upright, with
    // scale 1.
    void cropToFace(const Image& image, std::function<void(Image)> completion) override;

    // Detects the faces of the bitmap and crops it to the mean face box grown by a border of
    // margin plus the spread of the faces' left edges, made whole-pixel and clipped to the
    // bitmap. Runs on the calling thread.
    FaceCropResult detectFaceAndCrop(const QImage& bitmap, double margin) const;

private:
    std::shared_ptr<const FaceRectangleDetector> m_detector;
    FaceFeatureScanner m_scanner;
};

} // namespace ornivel
