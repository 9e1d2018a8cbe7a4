#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// A rating of a result picture, sent with the picture to the feedback service. The result
// screen fills in the job, the sheet the rating, and the size is added just before sending.
struct FeedbackRequest {
    QString type; // rawValue of a feedbackFeature
    qint64 modelVersion = 1;
    QString prompt;
    QString feedbackType; // rawValue of a feedbackType
    std::optional<QString> feedbackText; // the reason given after a thumbs-down
    std::optional<quint64> seed;
    std::optional<qint64> cfgScale;
    std::optional<qint64> stepScale; // the remix strength
    std::optional<qint64> styleId;
    std::optional<qint64> height; // of the picture, in points
    std::optional<qint64> width;

    static Result<FeedbackRequest, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const FeedbackRequest&) const = default;
};

} // namespace ornivel
