/*
 * Declares a pair of counters that can each be absent, with their JSON conversion.
 */
#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <optional>

namespace ornivel {

// Counters of an art-community result.
struct Stats {
    // Absent is not zero: an empty counter and 0 compare unequal.
    std::optional<qint64> comments;
    std::optional<qint64> favourites;

    static Result<Stats, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const Stats&) const = default;
};

} // namespace ornivel
