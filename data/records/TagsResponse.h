#pragma once

#include "data/records/TagsData.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QList>

#include <optional>

namespace ornivel {

// The tag words of the prompt or negative-prompt chips, in groups.
struct TagsResponse {
    std::optional<QList<TagsData>> data;

    static Result<TagsResponse, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const TagsResponse&) const = default;
};

} // namespace ornivel
