/*
 * Converts an entry of the tools screen to and from a JSON object; reading ends in one result that
 * carries the record or the error.
 */
#include "data/records/Tool.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<Tool, json::Error> Tool::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Tool record;
    r.optional("feature_id", record.feature_id);
    r.optional("feature_name", record.feature_name);
    r.optional("feature_thumb", record.feature_thumb);
    // Mind the capitals: JSON keys are case-sensitive, so "feature_gif" would be a different key.
    r.optional("feature_GIF", record.feature_GIF);
    r.optional("description", record.description);
    // Kept as an optional, so a missing switch can still be told from one set to false.
    r.optional("home_screen_enabled", record.home_screen_enabled);
    return r.result(std::move(record));
}

json::Value Tool::toJson() const
{
    return json::Writer()
        .setIfPresent("feature_id", feature_id)
        .setIfPresent("feature_name", feature_name)
        .setIfPresent("feature_thumb", feature_thumb)
        .setIfPresent("feature_GIF", feature_GIF)
        .setIfPresent("description", description)
        .setIfPresent("home_screen_enabled", home_screen_enabled)
        .object();
}

} // namespace ornivel
