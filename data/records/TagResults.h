#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// One tag offered by the art-community tag search.
struct TagResults {
    std::optional<QString> tag_name;

    static Result<TagResults, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const TagResults&) const = default;
};

} // namespace ornivel
