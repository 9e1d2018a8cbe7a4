#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// The parameters of a variation of a result picture.
struct VariateApiParameters {
    std::optional<qint64> styleId; // key "style_id"
    std::optional<QString> prompt;
    std::optional<qint64> steps;
    std::optional<QString> negativePrompt; // key "negative_prompt"
    std::optional<float> cfg;
    std::optional<float> strength; // alteration strength as a fraction
    std::optional<bool> promptProcessed; // key "prompt_processed"

    static Result<VariateApiParameters, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const VariateApiParameters&) const = default;
};

} // namespace ornivel
