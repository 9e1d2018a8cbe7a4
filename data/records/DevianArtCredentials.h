/*
 * Carries a token reply as optional values that are filled from JSON and can be written back.
 */
#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// Reply of the art-community service's token request.
struct DevianArtCredentials {
    std::optional<QString> access_token;
    std::optional<QString> token_type;
    // A duration, not a point in time: the record does not hold when the reply arrived, so working
    // out the expiry needs that moment from elsewhere.
    std::optional<qint64> expires_in; // seconds
    std::optional<QString> status;

    static Result<DevianArtCredentials, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const DevianArtCredentials&) const = default;
};

} // namespace ornivel
