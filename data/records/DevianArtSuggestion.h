#pragma once

#include "data/records/TagResults.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QList>

#include <optional>

namespace ornivel {

// Reply of the art-community tag search.
struct DevianArtSuggestion {
    std::optional<QList<TagResults>> result; // key "results"

    static Result<DevianArtSuggestion, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const DevianArtSuggestion&) const = default;
};

} // namespace ornivel
