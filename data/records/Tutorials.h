#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// One tutorial video of a feature.
struct Tutorials {
    std::optional<QString> image;
    std::optional<QString> video;
    std::optional<QString> duration; // shown as it stands
    std::optional<QString> description;

    static Result<Tutorials, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const Tutorials&) const = default;
};

} // namespace ornivel
