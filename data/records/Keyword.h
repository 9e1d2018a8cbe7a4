#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QStringList>

#include <optional>

namespace ornivel {

// The search tags the picture sources offer before the user types.
struct Keyword {
    std::optional<QStringList> keywordList; // key "keyword_list"

    static Result<Keyword, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const Keyword&) const = default;
};

} // namespace ornivel
