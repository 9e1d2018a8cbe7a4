/*
 * Declares the record for a single prompt text, the element type of the list in RandomPromptList.
 */
#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// One random prompt.
struct Paragraphs {
    // An absent text and an empty one differ under ==.
    std::optional<QString> text;

    static Result<Paragraphs, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const Paragraphs&) const = default;
};

} // namespace ornivel
