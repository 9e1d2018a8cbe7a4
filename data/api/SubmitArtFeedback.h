/*
 * Sends a rating and its picture to the shared feedback repository, holding neither after the
 * call.
 */
#pragma once

#include "data/api/SubmitArtFeedbackProtocol.h"

#include <memory>

namespace ornivel {

class SubmitArtFeedback : public SubmitArtFeedbackProtocol {
public:
    explicit SubmitArtFeedback(std::shared_ptr<FeedbackRepositoryProtocol> feedbackRepo)
        : feedbackRepo(std::move(feedbackRepo))
    {
    }

    void execute(const FeedbackRequest& request, const Image& image, FeedbackCompletion completion) override
    {
        // Request and image go on by reference, without a copy made here; only the completion is
        // moved.
        feedbackRepo->submitFeedback(request, image, std::move(completion));
    }

    const std::shared_ptr<FeedbackRepositoryProtocol> feedbackRepo;
};

} // namespace ornivel
