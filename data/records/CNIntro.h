/*
 * Holds the introduction's cards as one optional list.
 */
#pragma once

#include "data/records/CNData.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QList>

#include <optional>

namespace ornivel {

// The content of the control-mode introduction.
struct CNIntro {
    // Absent and empty differ: an empty list still counts as present when the record is written.
    std::optional<QList<CNData>> data;

    static Result<CNIntro, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const CNIntro&) const = default;
};

} // namespace ornivel
