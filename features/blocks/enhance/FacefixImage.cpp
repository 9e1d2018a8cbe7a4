/*
 * Passes a face-fix request to the enhancement repository, which decides when faceCheck and
 * completion run and whether completion runs at all.
 */
#include "features/blocks/enhance/FacefixImage.h"

namespace ornivel {

FacefixImage::FacefixImage(std::shared_ptr<ImageEnhancementRespositoryProtocol> imageEnhancementRepo)
    : imageEnhancementRepo(std::move(imageEnhancementRepo))
{
}

void FacefixImage::execute(const Image& image, FaceCheck faceCheck, ImageCompletion completion)
{
    imageEnhancementRepo->facefixImage(image, std::move(faceCheck), std::move(completion));
}

} // namespace ornivel
