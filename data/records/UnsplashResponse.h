/*
 * Declares the record for a page of photo search results; its fields are optional, so an unset
 * total stays distinct from a total of 0, also when two records are compared.
 */
#pragma once

#include "data/records/UnsplashResults.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QList>

#include <optional>

namespace ornivel {

// One page of a stock-photo search.
struct UnsplashResponse {
    std::optional<qint64> total;
    std::optional<qint64> total_pages;
    std::optional<QList<UnsplashResults>> results;

    static Result<UnsplashResponse, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const UnsplashResponse&) const = default;
};

} // namespace ornivel
