/*
 * Collects the rating in requestObject and hands it to the submit use case with the image. The
 * setters keep the request in step with the model's own fields, and the result returns through
 * m_failure and success.
 */
#include "features/roads/onboarding/help/FeedbackViewModel.h"

#include <cmath>

namespace ornivel {

FeedbackViewModel::FeedbackViewModel(std::shared_ptr<SubmitArtFeedbackProtocol> submitArtFeedback)
    : submitArtFeedback(std::move(submitArtFeedback))
{
}

void FeedbackViewModel::setFeature(std::optional<feedbackFeature> feature)
{
    m_feature = feature;
    // The request holds a plain string, so a missing feature becomes an empty one.
    requestObject.type = feature ? rawValue(*feature) : QString();
}

void FeedbackViewModel::setPrompt(const QString& prompt)
{
    m_prompt = prompt;
    requestObject.prompt = prompt;
}

void FeedbackViewModel::setFeedbackType(std::optional<ornivel::feedbackType> type)
{
    m_feedbackType = type;
    requestObject.feedbackType = type ? rawValue(*type) : QString();
}

void FeedbackViewModel::setFeedbackText(const std::optional<QString>& text)
{
    m_feedbackText = text;
    requestObject.feedbackText = text;
}

void FeedbackViewModel::setSeed(std::optional<quint64> seed)
{
    m_seed = seed;
    requestObject.seed = seed;
}

void FeedbackViewModel::setCfgScale(std::optional<qint64> value)
{
    requestObject.cfgScale = value;
}

void FeedbackViewModel::setStepScale(std::optional<qint64> value)
{
    requestObject.stepScale = value;
}

void FeedbackViewModel::setStyleID(std::optional<qint64> value)
{
    requestObject.styleId = value;
}

bool FeedbackViewModel::submitFeedback()
{
    const QSizeF size = image ? image->size() : QSizeF();
    // Fractions are cut, so 1024.7 becomes 1024. Without an image the size is -1 by -1, but the
    // check below then returns before anything is sent.
    requestObject.height = qint64(std::trunc(size.height()));
    requestObject.width = qint64(std::trunc(size.width()));
    if (!image || !submitArtFeedback) return false;
    std::weak_ptr<FeedbackViewModel> weak = weak_from_this();
    submitArtFeedback->execute(requestObject, *image, [weak](std::optional<OrnivelError> failure) {
        auto self = weak.lock();
        if (!self) return;
        // The failure is stored before success changes, because whoever observes success reads
        // failure() in response.
        self->m_failure = failure;
        self->success = !failure;
    });
    return true;
}

} // namespace ornivel
