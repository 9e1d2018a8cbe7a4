#pragma once

#include "features/blocks/enhance/FacefixImageProtocol.h"

#include <memory>

namespace ornivel {

// Hands the picture and both callbacks to the enhancement repository unchanged.
class FacefixImage : public FacefixImageProtocol {
public:
    explicit FacefixImage(std::shared_ptr<ImageEnhancementRespositoryProtocol> imageEnhancementRepo);

    void execute(const Image& image, FaceCheck faceCheck, ImageCompletion completion) override;

    const std::shared_ptr<ImageEnhancementRespositoryProtocol> imageEnhancementRepo;
};

} // namespace ornivel
