#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// One generation model of the catalogue, with the switches that say which advanced settings
// it supports. Models are one and the same when their ids are (two without an id included):
// equality looks at nothing else.
struct Model {
    std::optional<qint64> id;
    std::optional<qint64> model_id; // the identifier the service knows
    std::optional<QString> name;
    std::optional<QString> thumb; // path below the asset base address
    std::optional<bool> isHdrEnabled; // key "hdr_toggle"
    std::optional<bool> isStepsSliderEnabled; // key "steps_slider"
    std::optional<bool> isUnclipEnabled; // key "unclip"
    std::optional<bool> variateEnabled;
    std::optional<bool> isPopular;
    std::optional<qint64> loadingTimer; // key "loadingtimer"; expected processing time in seconds

    static Result<Model, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const Model& other) const { return id == other.id; }
};

} // namespace ornivel
