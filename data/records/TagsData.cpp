/*
 * Converts a named group of tag words to and from a JSON object.
 */
#include "data/records/TagsData.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<TagsData, json::Error> TagsData::fromJson(const json::Value& value)
{
    json::Reader r(value);
    TagsData record;
    r.optional("name", record.name);
    // A list of plain strings, as in {"name": "Light", "tags": ["soft", "warm"]}.
    r.optional("tags", record.tags);
    return r.result(std::move(record));
}

json::Value TagsData::toJson() const
{
    return json::Writer()
        .setIfPresent("name", name)
        .setIfPresent("tags", tags)
        .object();
}

} // namespace ornivel
