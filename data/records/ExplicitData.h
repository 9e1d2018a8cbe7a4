#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QStringList>

#include <optional>

namespace ornivel {

// The words the explicit-word check of prompts flags.
struct ExplicitData {
    std::optional<QStringList> banned_words;

    static Result<ExplicitData, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const ExplicitData&) const = default;
};

} // namespace ornivel
