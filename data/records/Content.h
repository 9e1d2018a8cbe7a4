#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// The full picture of an art-community result.
struct Content {
    std::optional<QString> src; // picture address
    std::optional<qint64> height;
    std::optional<qint64> width;
    std::optional<bool> transparency;
    std::optional<qint64> filesize;

    static Result<Content, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const Content&) const = default;
};

} // namespace ornivel
