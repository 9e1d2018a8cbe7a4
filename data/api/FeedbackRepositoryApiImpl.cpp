#include "data/api/FeedbackRepositoryApiImpl.h"

#include "data/api/ArtGenerationApiImpl.h"

#include <nlohmann/json.hpp>

namespace ornivel {

FeedbackRepositoryApiImpl::FeedbackRepositoryApiImpl(std::shared_ptr<NetworkManagerProtocol> networkManagerRepo)
    : networkManagerRepo(std::move(networkManagerRepo))
{
}

void FeedbackRepositoryApiImpl::submitFeedback(const FeedbackRequest& request, const QByteArray& image,
                                               FeedbackCompletion completion)
{
    const auto parameters = ArtGenerationApiImpl::requestFormFields(request.toJson());
    if (!parameters) {
        completion(false);
        return;
    }
    networkManagerRepo->uploadMultipart(true, ApiEndpoint::feedback, std::nullopt, *parameters,
                                        QList<FileMultipartParam>{ArtGenerationApiImpl::jpegFilePart("image", image)},
                                        [completion = std::move(completion)](NetworkResult reply) {
                                            completion(reply.isSuccess());
                                        });
}

} // namespace ornivel
