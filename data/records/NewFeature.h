#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// One entry of the what's-new list.
struct NewFeature {
    std::optional<QString> featureTitle; // key "feature_title"
    std::optional<QString> description;
    std::optional<QString> version;
    std::optional<QString> uploadDate; // key "upload_date"; "dd-MM-yy"
    std::optional<QString> videoPath; // key "video_path"
    std::optional<QString> thumbnail;
    std::optional<bool> enableUponAppOpen; // key "enable_upon_app_open"

    static Result<NewFeature, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const NewFeature&) const = default;
};

} // namespace ornivel
