/*
 * Guards the two face-swap network operations: while the device is offline they complete with a
 * failure and return, and otherwise the completion is moved into a single client call. A
 * completion therefore goes down one path only.
 */
#include "features/roads/face/swap/FaceSwapRepositoryImpl.h"

#include "data/network/CheckInternet.h"
#include "features/blocks/jobs/TextToImageDetail.h"

namespace ornivel {

FaceSwapRepositoryImpl::FaceSwapRepositoryImpl(std::shared_ptr<ArtGenerationApiProtocol> networkRepo)
    : networkRepo(std::move(networkRepo))
{
}

void FaceSwapRepositoryImpl::generateFaceSwapSourceArt(const TextToImageDetail& detail, ImageCompletion completion)
{
    if (!CheckInternet::isOnline()) return completion(ImageResult::failure(OrnivelError::InternetNotAvailable()));
    // Being offline is reported first, so an empty prompt without a connection yields
    // InternetNotAvailable and not ResponseError.
    if (detail.prompt.isEmpty()) return completion(ImageResult::failure(OrnivelError::ResponseError()));
    networkRepo->generateImageFromPrompt(detail.makeArtRequest(), std::move(completion));
}

void FaceSwapRepositoryImpl::generateFaceSwapArt(const FaceSwapRequest& request, ImageCompletion completion)
{
    if (!CheckInternet::isOnline()) return completion(ImageResult::failure(OrnivelError::InternetNotAvailable()));
    networkRepo->generateFaceSwapArt(request.forgroundImage, request.backgroundImage, std::move(completion));
}

} // namespace ornivel
