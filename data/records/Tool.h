#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// An entry of the tools screen.
struct Tool {
    std::optional<qint64> feature_id; // picks the screen a tap opens
    std::optional<QString> feature_name;
    std::optional<QString> feature_thumb; // still picture below the asset base address
    std::optional<QString> feature_GIF; // animated picture below the asset base address
    std::optional<QString> description;
    std::optional<bool> home_screen_enabled; // shown in the home screen's strip; absent counts as false

    static Result<Tool, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const Tool&) const = default;
};

} // namespace ornivel
