#pragma once

#include "data/api/FeedbackRepositoryProtocol.h"

namespace ornivel {

// A rating of a result picture; the flag says whether the service took it. Passes its arguments to
// the repository and hands the reply back unchanged.
class SubmitArtFeedbackProtocol {
public:
    virtual ~SubmitArtFeedbackProtocol() = default;

    virtual void execute(const FeedbackRequest& request, const Image& image, FeedbackCompletion completion) = 0;
};

} // namespace ornivel
