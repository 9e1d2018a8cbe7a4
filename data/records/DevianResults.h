/*
 * Groups what a browse reply tells about one result, with the smaller records held by value, so a
 * copy of a result owns its own author, statistics and pictures.
 */
#pragma once

#include "data/records/Author.h"
#include "data/records/Content.h"
#include "data/records/Preview.h"
#include "data/records/Stats.h"
#include "data/records/Thumbs.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QList>
#include <QString>

#include <optional>

namespace ornivel {

// One result of an art-community browse page.
struct DevianResults {
    std::optional<QString> deviationid;
    std::optional<QString> printid;
    std::optional<QString> url;
    std::optional<QString> title;
    std::optional<QString> category;
    std::optional<QString> category_path;
    // Like the other flags it has three states: true, false, and absent when no value was given.
    std::optional<bool> is_favourited;
    std::optional<bool> is_deleted;
    std::optional<bool> is_published;
    std::optional<bool> is_blocked;
    std::optional<Author> author;
    std::optional<Stats> stats;
    std::optional<QString> published_time;
    std::optional<bool> allows_comments;
    std::optional<Preview> preview; // the picture downloaded when the result is chosen
    // Separate from preview, so one can be present without the other.
    std::optional<Content> content;
    // Can be absent or present but empty; both need ruling out before the first entry is taken.
    std::optional<QList<Thumbs>> thumbs; // the first one is the grid thumbnail
    std::optional<bool> is_mature;
    std::optional<bool> is_downloadable;

    static Result<DevianResults, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const DevianResults&) const = default;
};

} // namespace ornivel
