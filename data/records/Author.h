/*
 * Holds an author as plain optional values, with a conversion to and from JSON.
 */
#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// The author of an art-community result.
struct Author {
    std::optional<QString> userid;
    std::optional<QString> username;
    std::optional<QString> usericon;
    std::optional<QString> type;
    std::optional<bool> is_watching;

    static Result<Author, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    // Compares field by field; an absent is_watching is not equal to one that is false.
    bool operator==(const Author&) const = default;
};

} // namespace ornivel
