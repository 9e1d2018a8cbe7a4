#pragma once

#include "data/records/Paragraphs.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QList>

#include <optional>

namespace ornivel {

// The random prompts of the prompt box.
struct RandomPromptList {
    std::optional<QList<Paragraphs>> paragraphs;
    std::optional<qint64> testOne; // carried, not used

    static Result<RandomPromptList, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const RandomPromptList&) const = default;
};

} // namespace ornivel
