/*
 * Declares one group of tag words; TagsResponse holds a list of these.
 */
#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QStringList>

#include <optional>

namespace ornivel {

// A named group of tag words.
struct TagsData {
    std::optional<QString> name;
    // An absent list and an empty one are different values under ==.
    std::optional<QStringList> tags;

    static Result<TagsData, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const TagsData&) const = default;
};

} // namespace ornivel
