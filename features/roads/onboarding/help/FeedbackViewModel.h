#pragma once

#include "data/api/SubmitArtFeedbackProtocol.h"
#include "data/records/FeedbackRequest.h"
#include "data/records/feedbackFeature.h"
#include "data/records/feedbackType.h"
#include "platform/core/Image.h"
#include "platform/reactive/Published.h"

#include <memory>
#include <optional>

namespace ornivel {

// The rating of one picture: every value the opener and the sheet set is kept twice, in its own
// field and in the request that is uploaded with the picture. Make it with make_shared: the
// upload's completion holds it weakly.
class FeedbackViewModel : public std::enable_shared_from_this<FeedbackViewModel> {
public:
    explicit FeedbackViewModel(std::shared_ptr<SubmitArtFeedbackProtocol> submitArtFeedback);

    const std::shared_ptr<SubmitArtFeedbackProtocol> submitArtFeedback;
    // The outcome of the last upload: true when the service took it.
    Published<std::optional<bool>> success;
    // Why the last upload was not taken, set before success is; none after one that was.
    const std::optional<OrnivelError>& failure() const { return m_failure; }
    std::optional<Image> image;
    FeedbackRequest requestObject;

    std::optional<feedbackFeature> feature() const { return m_feature; }
    void setFeature(std::optional<feedbackFeature> feature);
    QString prompt() const { return m_prompt; }
    void setPrompt(const QString& prompt);
    std::optional<ornivel::feedbackType> feedbackType() const { return m_feedbackType; }
    void setFeedbackType(std::optional<ornivel::feedbackType> type);
    std::optional<QString> feedbackText() const { return m_feedbackText; }
    void setFeedbackText(const std::optional<QString>& text);
    std::optional<quint64> seed() const { return m_seed; }
    void setSeed(std::optional<quint64> seed);
    void setCfgScale(std::optional<qint64> value);
    void setStepScale(std::optional<qint64> value);
    void setStyleID(std::optional<qint64> value);

    // Uploads the request with the picture, sized in points first. Without a picture nothing is
    // sent and false reports it; otherwise true, and the outcome arrives later in success.
    bool submitFeedback();

private:
    std::optional<feedbackFeature> m_feature;
    QString m_prompt;
    std::optional<ornivel::feedbackType> m_feedbackType;
    std::optional<QString> m_feedbackText;
    std::optional<quint64> m_seed;
    std::optional<OrnivelError> m_failure;
};

} // namespace ornivel
