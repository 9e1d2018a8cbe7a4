#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// One card of the control-mode introduction.
struct CNData {
    std::optional<QString> name;
    std::optional<QString> prompt;
    std::optional<QString> images; // picture path below the asset base address

    static Result<CNData, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const CNData&) const = default;
};

} // namespace ornivel
