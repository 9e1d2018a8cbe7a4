#pragma once

#include "data/records/FeedbackRequest.h"
#include "data/api/GenerationCompletion.h"
#include "platform/core/Image.h"

namespace ornivel {

// Sends a rating of a result picture; the flag says whether the service took it.
class FeedbackRepositoryProtocol {
public:
    virtual ~FeedbackRepositoryProtocol() = default;

    virtual void submitFeedback(const FeedbackRequest& request, const Image& image, FeedbackCompletion completion) = 0;
};

} // namespace ornivel
