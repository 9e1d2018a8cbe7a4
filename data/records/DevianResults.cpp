/*
 * Converts one browse result to and from JSON, including its nested author, statistics, pictures
 * and thumbnails. No key is required, so a sparse result still gives a record and its users must
 * test each field they need. The record only carries what the reply says; nothing is filtered or
 * derived on the way.
 */
#include "data/records/DevianResults.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<DevianResults, json::Error> DevianResults::fromJson(const json::Value& value)
{
    json::Reader r(value);
    DevianResults record;
    r.optional("deviationid", record.deviationid);
    r.optional("printid", record.printid);
    r.optional("url", record.url);
    r.optional("title", record.title);
    r.optional("category", record.category);
    r.optional("category_path", record.category_path);
    r.optional("is_favourited", record.is_favourited);
    // The state flags are merely stored: a result marked as deleted or blocked decodes like the
    // others, and leaving it out is up to the caller.
    r.optional("is_deleted", record.is_deleted);
    r.optional("is_published", record.is_published);
    r.optional("is_blocked", record.is_blocked);
    r.optional("author", record.author);
    r.optional("stats", record.stats);
    // Kept as text, without being parsed into a date.
    r.optional("published_time", record.published_time);
    r.optional("allows_comments", record.allows_comments);
    r.optional("preview", record.preview);
    r.optional("content", record.content);
    // The order of this list matters, because its first entry serves as the grid thumbnail.
    r.optional("thumbs", record.thumbs);
    r.optional("is_mature", record.is_mature);
    r.optional("is_downloadable", record.is_downloadable);
    return r.result(std::move(record));
}

json::Value DevianResults::toJson() const
{
    // Writes the same keys that fromJson reads. A field added to the record needs a line in both
    // methods, or it is lost in a round trip.
    return json::Writer()
        .setIfPresent("deviationid", deviationid)
        .setIfPresent("printid", printid)
        .setIfPresent("url", url)
        .setIfPresent("title", title)
        .setIfPresent("category", category)
        .setIfPresent("category_path", category_path)
        .setIfPresent("is_favourited", is_favourited)
        .setIfPresent("is_deleted", is_deleted)
        .setIfPresent("is_published", is_published)
        .setIfPresent("is_blocked", is_blocked)
        .setIfPresent("author", author)
        .setIfPresent("stats", stats)
        .setIfPresent("published_time", published_time)
        .setIfPresent("allows_comments", allows_comments)
        .setIfPresent("preview", preview)
        .setIfPresent("content", content)
        .setIfPresent("thumbs", thumbs)
        .setIfPresent("is_mature", is_mature)
        .setIfPresent("is_downloadable", is_downloadable)
        .object();
}

} // namespace ornivel
