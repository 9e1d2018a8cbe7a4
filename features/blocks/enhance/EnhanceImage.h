#pragma once

#include "features/blocks/enhance/EnhanceImageProtocol.h"
#include "features/blocks/enhance/ImageEnhancementRespositoryProtocol.h"

#include <memory>

namespace ornivel {

// Hands the picture to the enhancement repository and its reply back unchanged.
class EnhanceImage : public EnhanceImageProtocol {
public:
    explicit EnhanceImage(std::shared_ptr<ImageEnhancementRespositoryProtocol> imageEnhancementRepo);

    void execute(const Image& image, ImageCompletion completion) override;

    const std::shared_ptr<ImageEnhancementRespositoryProtocol> imageEnhancementRepo;
};

} // namespace ornivel
