#pragma once

#include "data/records/VariateApiParameters.h"
#include "data/api/VariationJob.h"
#include "platform/core/Image.h"

#include <QString>

#include <optional>

namespace ornivel {

// The input of one variation of a result picture: the source picture, the variation's prompts and
// strength, and the settings of the job that made the picture.
struct VariationDetail : VariationJob {
    std::optional<qint64> styleId; // the current request's service model id
    std::optional<QString> prompt;
    std::optional<Image> image; // the source picture
    std::optional<qint64> steps;
    std::optional<QString> negativePrompt;
    std::optional<float> cfg;
    std::optional<float> strength; // how far the variation may move from the source
    std::optional<qint64> modelIdentifier; // not sent

    // Every parameter present: styleId 27, prompt "", steps 20, negativePrompt "", cfg 9.5 and
    // strength 0.7 where the detail has none; promptProcessed always false.
    VariateApiParameters makeApiParameters() const override;

    std::optional<QString> jobPrompt() const override { return prompt; }
    std::optional<Image> jobImage() const override { return image; }

    bool operator==(const VariationDetail&) const = default;
};

} // namespace ornivel
