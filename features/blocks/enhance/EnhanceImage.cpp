/*
 * Passes a picture and its completion straight to the enhancement repository, adding no check,
 * retry or error of its own.
 */
#include "features/blocks/enhance/EnhanceImage.h"

namespace ornivel {

EnhanceImage::EnhanceImage(std::shared_ptr<ImageEnhancementRespositoryProtocol> imageEnhancementRepo)
    : imageEnhancementRepo(std::move(imageEnhancementRepo))
{
}

void EnhanceImage::execute(const Image& image, ImageCompletion completion)
{
    imageEnhancementRepo->enhanceImage(image, std::move(completion));
}

} // namespace ornivel
