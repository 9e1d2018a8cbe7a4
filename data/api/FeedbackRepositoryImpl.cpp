/*
 * Stands between callers that hold a picture and the feedback client that takes JPEG bytes,
 * encoding the one into the other.
 */
#include "data/api/FeedbackRepositoryImpl.h"

namespace ornivel {

FeedbackRepositoryImpl::FeedbackRepositoryImpl(std::shared_ptr<FeedbackRepositoryApiProtocol> networkRepo)
    : networkRepo(std::move(networkRepo))
{
}

void FeedbackRepositoryImpl::submitFeedback(const FeedbackRequest& request, const Image& image,
                                            FeedbackCompletion completion)
{
    const QByteArray jpeg = image.jpegData(1.0);
    // Empty bytes mean the encoding failed; the completion runs before this call returns.
    if (jpeg.isEmpty()) {
        completion(OrnivelError::ResponseError());
        return;
    }
    networkRepo->submitFeedback(request, jpeg, std::move(completion));
}

} // namespace ornivel
