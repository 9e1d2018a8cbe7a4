#pragma once

#include "data/api/FeedbackRepositoryApiProtocol.h"
#include "data/api/FeedbackRepositoryProtocol.h"

#include <memory>

namespace ornivel {

// Encodes the picture as JPEG at full quality and hands it to the feedback client. A picture that
// cannot be encoded completes with false at once, and nothing is sent.
class FeedbackRepositoryImpl : public FeedbackRepositoryProtocol {
public:
    explicit FeedbackRepositoryImpl(std::shared_ptr<FeedbackRepositoryApiProtocol> networkRepo);

    void submitFeedback(const FeedbackRequest& request, const Image& image, FeedbackCompletion completion) override;

    const std::shared_ptr<FeedbackRepositoryApiProtocol> networkRepo;
};

} // namespace ornivel
