/*
 * Converts one tag of the tag search to and from a JSON object.
 */
#include "data/records/TagResults.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<TagResults, json::Error> TagResults::fromJson(const json::Value& value)
{
    json::Reader r(value);
    TagResults record;
    // Here the key and the member share one name, so the spelling matches throughout.
    r.optional("tag_name", record.tag_name);
    return r.result(std::move(record));
}

json::Value TagResults::toJson() const
{
    return json::Writer()
        .setIfPresent("tag_name", tag_name)
        .object();
}

} // namespace ornivel
