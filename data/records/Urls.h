#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// The addresses of one stock photo at several sizes.
struct Urls {
    std::optional<QString> raw;
    std::optional<QString> full;
    std::optional<QString> regular; // the picture downloaded when the photo is picked
    std::optional<QString> small;
    std::optional<QString> thumb; // the grid thumbnail
    std::optional<QString> small_s3;

    static Result<Urls, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const Urls&) const = default;
};

} // namespace ornivel
