#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// One style of the text-to-image and remix style pickers; the entry with id 0 stands for no
// style. Styles are one and the same when their ids are: equality looks at nothing else.
struct Style {
    qint64 id = 0;
    std::optional<qint64> style_id;
    std::optional<QString> style_name;
    std::optional<QString> style_thumb; // path below the asset base address
    std::optional<QString> init_prompt; // appended to the prompt when the style is chosen
    std::optional<QString> init_neg_prompt;
    std::optional<bool> isPopular;

    static Result<Style, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const Style& other) const { return id == other.id; }
};

} // namespace ornivel
