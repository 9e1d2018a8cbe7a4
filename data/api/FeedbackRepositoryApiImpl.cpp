#include "data/api/FeedbackRepositoryApiImpl.h"

#include "data/api/ArtGenerationApiImpl.h"

#include <nlohmann/json.hpp>

namespace ornivel {

namespace {

// Any 2xx reply means the service took the feedback: the transport turns a 2xx text body (an
// acknowledgement) into an error without a refused status, and a 2xx empty body into noData.
bool wasDelivered(const NetworkResult& reply)
{
    if (reply.isSuccess()) return true;
    const NetworkError& error = reply.error();
    return error.ornivelError() && !error.refusedStatus();
}

} // namespace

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
                                            completion(wasDelivered(reply));
                                        });
}

} // namespace ornivel
