/*
 * Converts a tutorial video's details to and from a JSON object, under the same four keys each
 * way.
 */
#include "data/records/Tutorials.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<Tutorials, json::Error> Tutorials::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Tutorials record;
    r.optional("image", record.image);
    r.optional("video", record.video);
    // Read as text, not as a number, so it cannot be added up or compared without parsing it
    // first.
    r.optional("duration", record.duration);
    r.optional("description", record.description);
    return r.result(std::move(record));
}

json::Value Tutorials::toJson() const
{
    return json::Writer()
        .setIfPresent("image", image)
        .setIfPresent("video", video)
        .setIfPresent("duration", duration)
        .setIfPresent("description", description)
        .object();
}

} // namespace ornivel
