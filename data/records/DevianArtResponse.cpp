/*
 * Converts one browse page, its results together with its paging values, to and from JSON.
 */
#include "data/records/DevianArtResponse.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<DevianArtResponse, json::Error> DevianArtResponse::fromJson(const json::Value& value)
{
    json::Reader r(value);
    DevianArtResponse record;
    r.optional("has_more", record.has_more);
    // The offset and the cursor are read independently of has_more and of each other, so neither
    // may be assumed present just because has_more is true.
    r.optional("next_offset", record.next_offset);
    r.optional("next_cursor", record.next_cursor);
    r.optional("results", record.results);
    return r.result(std::move(record));
}

json::Value DevianArtResponse::toJson() const
{
    return json::Writer()
        .setIfPresent("has_more", has_more)
        .setIfPresent("next_offset", next_offset)
        .setIfPresent("next_cursor", next_cursor)
        .setIfPresent("results", results)
        .object();
}

} // namespace ornivel
