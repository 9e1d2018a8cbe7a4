#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// A ready-made prompt with its picture, offered on the home screens.
struct Inspiration {
    std::optional<qint64> inspiration_id;
    std::optional<QString> prompt;
    std::optional<QString> inspiration_thumb; // picture path below the asset base address
    std::optional<qint64> style_id;
    std::optional<QString> aspect_ratio;
    std::optional<quint64> seed;
    std::optional<qint64> id; // the style entry it uses

    static Result<Inspiration, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const Inspiration&) const = default;
};

} // namespace ornivel
