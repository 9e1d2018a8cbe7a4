#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// An aspect ratio of the crop tool.
struct CropAspect {
    std::optional<qint64> id;
    std::optional<QString> ratio; // "w:h", such as "16:9"

    static Result<CropAspect, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const CropAspect&) const = default;
};

} // namespace ornivel
