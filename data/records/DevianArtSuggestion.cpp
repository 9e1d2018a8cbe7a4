/*
 * Converts the tag search reply to and from JSON.
 */
#include "data/records/DevianArtSuggestion.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<DevianArtSuggestion, json::Error> DevianArtSuggestion::fromJson(const json::Value& value)
{
    json::Reader r(value);
    DevianArtSuggestion record;
    // The key is plural and the field singular; toJson has to use the plural too.
    r.optional("results", record.result);
    return r.result(std::move(record));
}

json::Value DevianArtSuggestion::toJson() const
{
    return json::Writer()
        .setIfPresent("results", result)
        .object();
}

} // namespace ornivel
