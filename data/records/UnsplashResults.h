/*
 * Holds one photo as optional fields with defaulted equality, so two entries match only when id,
 * width, height and the nested urls all agree, an unset field being unequal to a set one.
 */
#pragma once

#include "data/records/Urls.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// One photo of a stock-photo search.
struct UnsplashResults {
    std::optional<QString> id;
    std::optional<qint64> width;
    std::optional<qint64> height;
    std::optional<Urls> urls;

    static Result<UnsplashResults, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const UnsplashResults&) const = default;
};

} // namespace ornivel
