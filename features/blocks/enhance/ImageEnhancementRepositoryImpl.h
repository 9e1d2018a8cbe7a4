#pragma once

#include "data/api/ImageEnhancementApiProtocol.h"
#include "features/blocks/enhance/FaceFeatureScanner.h"
#include "features/blocks/enhance/ImageEnhancementRespositoryProtocol.h"

#include <memory>
#include <vector>

namespace ornivel {

class FaceRectangleDetector;

// Enhancement over the enhancement client, with the face check of a face fix done on the
// device. Pictures go as JPEG at full quality. Keeps no state between requests.
class ImageEnhancementRepositoryImpl final : public ImageEnhancementRespositoryProtocol {
public:
    // The face check uses OpenCV's frontal-face cascade unless a detector is given.
    explicit ImageEnhancementRepositoryImpl(std::shared_ptr<ImageEnhancementApiProtocol> networkRepo,
                                            std::shared_ptr<const FaceRectangleDetector> detector = nullptr);

    void enhanceImage(const Image& image, ImageCompletion completion) override;
    // The face check runs on a worker thread; faceCheck and completion run on the main thread.
    void facefixImage(const Image& image, FaceCheck faceCheck, ImageCompletion completion) override;

    // The faces of the picture drawn upright with its longer side at 500 pixels; empty when
    // there is none or the picture cannot be drawn. Runs on the calling thread.
    std::vector<FaceFeature> detectFaces(const Image& image) const;

    const std::shared_ptr<ImageEnhancementApiProtocol> networkRepo;

private:
    FaceFeatureScanner m_scanner;
};

} // namespace ornivel
