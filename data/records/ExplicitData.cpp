/*
 * Converts the list of flagged words to and from JSON. The list is optional, so a reply without it
 * decodes to an absent list.
 */
#include "data/records/ExplicitData.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<ExplicitData, json::Error> ExplicitData::fromJson(const json::Value& value)
{
    json::Reader r(value);
    ExplicitData record;
    r.optional("banned_words", record.banned_words);
    return r.result(std::move(record));
}

json::Value ExplicitData::toJson() const
{
    return json::Writer()
        .setIfPresent("banned_words", banned_words)
        .object();
}

} // namespace ornivel
