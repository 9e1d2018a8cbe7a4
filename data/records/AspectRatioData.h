#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// An aspect ratio offered by the text-to-image settings.
struct AspectRatioData {
    std::optional<qint64> id;
    std::optional<QString> ratio; // "w:h", such as "1:1"
    std::optional<qint64> width;
    std::optional<qint64> height;

    static Result<AspectRatioData, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const AspectRatioData&) const = default;
};

} // namespace ornivel
