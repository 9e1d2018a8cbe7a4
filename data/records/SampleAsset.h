#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// A sample picture of the generative-fill and outpaint homes. The paths are relative to the
// asset host's base address.
struct SampleAsset {
    std::optional<qint64> assetId; // key "asset_id"
    std::optional<QString> assetThumb; // key "dotted_thumb"; the dotted preview
    std::optional<QString> assetOriginal; // key "asset_original"
    std::optional<QString> assetVideo; // key "asset_video"

    static Result<SampleAsset, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const SampleAsset&) const = default;
};

} // namespace ornivel
