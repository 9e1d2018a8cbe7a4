/*
 * Converts the groups of tag words to and from a JSON object.
 */
#include "data/records/TagsResponse.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<TagsResponse, json::Error> TagsResponse::fromJson(const json::Value& value)
{
    json::Reader r(value);
    TagsResponse record;
    // The groups are not the top-level value but sit in a list under "data".
    r.optional("data", record.data);
    return r.result(std::move(record));
}

json::Value TagsResponse::toJson() const
{
    return json::Writer()
        .setIfPresent("data", data)
        .object();
}

} // namespace ornivel
