/*
 * Sends one JPEG picture to the upscale or the face-fix endpoint and hands the resulting picture,
 * or the failure, to the caller's completion. Both operations share one multipart upload and
 * differ only in the endpoint.
 */
#include "data/api/ImageEnhancementApiImpl.h"

#include "data/api/ArtGenerationApiImpl.h"
#include "data/records/ModelVersionRequest.h"

#include <nlohmann/json.hpp>

namespace ornivel {

ImageEnhancementApiImpl::ImageEnhancementApiImpl(std::shared_ptr<NetworkManagerProtocol> networkManagerRepo)
    : networkManagerRepo(std::move(networkManagerRepo))
{
}

void ImageEnhancementApiImpl::enhanceImage(const QByteArray& image, ImageCompletion completion)
{
    upload(ApiEndpoint::upscale, image, std::move(completion));
}

void ImageEnhancementApiImpl::facefixImage(const QByteArray& image, ImageCompletion completion)
{
    upload(ApiEndpoint::facefix, image, std::move(completion));
}

void ImageEnhancementApiImpl::upload(ApiEndpoint endpoint, const QByteArray& image, ImageCompletion completion)
{
    networkManagerRepo->uploadMultipart(
        false, endpoint, std::nullopt, ModelVersionRequest().toJson(),
        QList<FileMultipartParam>{ArtGenerationApiImpl::jpegFilePart("image", image)},
        [completion = std::move(completion)](NetworkResult reply) {
            // The callback owns the completion and does not capture this object, so it needs
            // nothing of the client when the reply comes.
            completion(ArtGenerationApiImpl::imageReplyMapping(reply));
        });
}

} // namespace ornivel
