/*
 * Passes a crop request to the graphics repository, which does the threading and calls the
 * completion; nothing is checked or changed here.
 */
#include "features/blocks/enhance/CropToFaceUsecase.h"

namespace ornivel {

CropToFaceUsecase::CropToFaceUsecase(std::shared_ptr<ImageGraphicsRepositoryProtocol> graphicsRepo)
    : graphicsRepo(std::move(graphicsRepo))
{
}

void CropToFaceUsecase::execute(const Image& image, std::function<void(Image)> completion)
{
    graphicsRepo->cropToFace(image, std::move(completion));
}

} // namespace ornivel
