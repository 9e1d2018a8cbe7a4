#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// A demo picture of the prompt generator with the prompt it stands for.
struct GeneratePrompt {
    std::optional<QString> prompt;
    std::optional<QString> demo_image; // path below the asset base address

    static Result<GeneratePrompt, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const GeneratePrompt&) const = default;
};

} // namespace ornivel
