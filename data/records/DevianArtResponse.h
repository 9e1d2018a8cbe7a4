#pragma once

#include "data/records/DevianResults.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QList>
#include <QString>

#include <optional>

namespace ornivel {

// One page of an art-community browse.
struct DevianArtResponse {
    std::optional<bool> has_more; // absent counts as false
    std::optional<qint64> next_offset;
    std::optional<QString> next_cursor;
    std::optional<QList<DevianResults>> results;

    static Result<DevianArtResponse, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const DevianArtResponse&) const = default;
};

} // namespace ornivel
