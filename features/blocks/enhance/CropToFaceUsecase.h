#pragma once

#include "features/blocks/enhance/ImageGraphicsRepositoryProtocol.h"
#include "platform/core/Image.h"

#include <functional>
#include <memory>

namespace ornivel {

// Cuts a picture down to its face for the small face previews; a picture without a usable face
// comes back unchanged.
class CropToFaceUsecase {
public:
    explicit CropToFaceUsecase(std::shared_ptr<ImageGraphicsRepositoryProtocol> graphicsRepo);

    // Returns at once; the completion runs exactly once, on the main thread.
    void execute(const Image& image, std::function<void(Image)> completion);

    std::shared_ptr<ImageGraphicsRepositoryProtocol> graphicsRepo;
};

} // namespace ornivel
