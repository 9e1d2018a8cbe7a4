#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// One of the product's online communities, shown as a card on the home screen.
struct Community {
    std::optional<QString> platform;
    std::optional<QString> name; // key "Name"
    std::optional<QString> icon; // path below the asset host's base address
    std::optional<QString> url; // key "Url"
    std::optional<QString> members; // key "Members"; member count as text, shown as it stands

    static Result<Community, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const Community&) const = default;
};

} // namespace ornivel
