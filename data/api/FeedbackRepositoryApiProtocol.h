#pragma once

#include "data/records/FeedbackRequest.h"
#include "data/api/GenerationCompletion.h"

#include <QByteArray>

namespace ornivel {

// Sends a rating of a result, with the result's JPEG bytes, to the feedback service.
class FeedbackRepositoryApiProtocol {
public:
    virtual ~FeedbackRepositoryApiProtocol() = default;

    virtual void submitFeedback(const FeedbackRequest& request, const QByteArray& image,
                                FeedbackCompletion completion) = 0;
};

} // namespace ornivel
