#pragma once

#include "features/blocks/enhance/FaceFeature.h"
#include "features/blocks/enhance/ImageGraphicsRepositoryProtocol.h"
#include "platform/core/Image.h"

#include <functional>
#include <memory>
#include <vector>

class QObject;

namespace ornivel {

// Finds the faces of a picture; callers decide by their number.
class FaceDetectionUsecase {
public:
    explicit FaceDetectionUsecase(std::shared_ptr<ImageGraphicsRepositoryProtocol> graphicsRepo);

    // On the calling thread.
    std::vector<FaceFeature> execute(const Image& image);
    // On a worker thread, so the main thread stays responsive; the completion runs once on the
    // main thread, or not at all when the context is given and destroyed first.
    void execute(const Image& image, QObject* context, std::function<void(std::vector<FaceFeature>)> completion);

    std::shared_ptr<ImageGraphicsRepositoryProtocol> graphicsRepo;
};

} // namespace ornivel
