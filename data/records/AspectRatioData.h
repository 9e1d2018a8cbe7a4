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

    // A side of zero or less has no shape to draw: such an entry is not offered. A missing side
    // counts as the usual size.
    bool isDrawable() const { return (!width || *width > 0) && (!height || *height > 0); }

    static Result<AspectRatioData, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const AspectRatioData&) const = default;
};

} // namespace ornivel
