#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// One thumbnail of an art-community result.
struct Thumbs {
    std::optional<QString> src; // picture address
    std::optional<qint64> height;
    std::optional<qint64> width;
    std::optional<bool> transparency;

    static Result<Thumbs, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const Thumbs&) const = default;
};

} // namespace ornivel
