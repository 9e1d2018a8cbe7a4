/*
 * Turns a feedback record into form fields, uploads them with the picture as one multipart
 * request, and reduces the network reply to either no error or one OrnivelError.
 */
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
    // No value means the record could not be turned into fields; the completion then runs before
    // this call returns.
    const auto parameters = ArtGenerationApiImpl::requestFormFields(request.toJson());
    if (!parameters) {
        completion(OrnivelError::ResponseError());
        return;
    }
    networkManagerRepo->uploadMultipart(true, ApiEndpoint::feedback, std::nullopt, *parameters,
                                        QList<FileMultipartParam>{ArtGenerationApiImpl::jpegFilePart("image", image)},
                                        [completion = std::move(completion)](NetworkResult reply) {
                                            // An empty optional is how FeedbackCompletion reports
                                            // success.
                                            if (reply.isSuccess()) return completion(std::nullopt);
                                            // The pointer is null when the failure carries no
                                            // OrnivelError; ResponseError then takes its place, so
                                            // a failure never reaches the caller as an empty
                                            // optional.
                                            const OrnivelError* error = reply.error().ornivelError();
                                            completion(error ? *error : OrnivelError::ResponseError());
                                        });
}

} // namespace ornivel
