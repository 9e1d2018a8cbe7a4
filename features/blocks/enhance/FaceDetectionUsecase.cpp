/*
 * Finds faces through the graphics repository, either on the calling thread or on a worker; both
 * forms end in the same detectFaces call.
 */
#include "features/blocks/enhance/FaceDetectionUsecase.h"

#include "platform/dispatch/BackgroundWork.h"

namespace ornivel {

FaceDetectionUsecase::FaceDetectionUsecase(std::shared_ptr<ImageGraphicsRepositoryProtocol> graphicsRepo)
    : graphicsRepo(std::move(graphicsRepo))
{
}

std::vector<FaceFeature> FaceDetectionUsecase::execute(const Image& image)
{
    return graphicsRepo->detectFaces(image);
}

void FaceDetectionUsecase::execute(const Image& image, QObject* context,
                                   std::function<void(std::vector<FaceFeature>)> completion)
{
    if (!completion) return;
    // The task holds its own repository pointer and picture, so it doesn't depend on this object
    // staying alive.
    BackgroundWork::run([repo = graphicsRepo, image] { return repo->detectFaces(image); }, context, std::move(completion));
}

} // namespace ornivel
