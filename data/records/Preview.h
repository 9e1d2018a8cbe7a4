#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// A picture of an art-community result at one size: its preview, and each of its thumbnails
// (Thumbs, the same shape).
struct Preview {
    std::optional<QString> src; // picture address
    std::optional<qint64> height;
    std::optional<qint64> width;
    std::optional<bool> transparency;

    static Result<Preview, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const Preview&) const = default;
};

} // namespace ornivel
