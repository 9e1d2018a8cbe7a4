#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// A remix mode from the remote catalogue; its parameter becomes the remix job's control mode.
struct Mode {
    std::optional<QString> displayName;
    std::optional<QString> parameter;
    std::optional<QString> images; // picture of the list row, below the asset base address
    std::optional<QString> thumbnail; // picture of the mode card

    static Result<Mode, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const Mode&) const = default;
};

} // namespace ornivel
