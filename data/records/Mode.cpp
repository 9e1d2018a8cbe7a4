/*
 * Converts a remix mode to and from a JSON object, so that what fromJson reads toJson writes back
 * under the same four keys.
 */
#include "data/records/Mode.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<Mode, json::Error> Mode::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Mode record;
    r.optional("displayName", record.displayName);
    r.optional("parameter", record.parameter);
    r.optional("images", record.images);
    r.optional("thumbnail", record.thumbnail);
    // The reads above return nothing that is tested, so a failure can reach the caller only
    // through this result.
    return r.result(std::move(record));
}

json::Value Mode::toJson() const
{
    return json::Writer()
        .setIfPresent("displayName", displayName)
        .setIfPresent("parameter", parameter)
        .setIfPresent("images", images)
        .setIfPresent("thumbnail", thumbnail)
        .object();
}

} // namespace ornivel
