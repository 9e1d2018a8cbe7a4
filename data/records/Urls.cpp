/*
 * Maps the six picture addresses of a photo to and from JSON. They are kept as plain text, not
 * turned into URL objects, and each key must be spelled alike in fromJson() and toJson() for a
 * record to survive a round trip.
 */
#include "data/records/Urls.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<Urls, json::Error> Urls::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Urls record;
    r.optional("raw", record.raw);
    r.optional("full", record.full);
    r.optional("regular", record.regular);
    r.optional("small", record.small);
    r.optional("thumb", record.thumb);
    r.optional("small_s3", record.small_s3);
    return r.result(std::move(record));
}

json::Value Urls::toJson() const
{
    return json::Writer()
        .setIfPresent("raw", raw)
        .setIfPresent("full", full)
        .setIfPresent("regular", regular)
        .setIfPresent("small", small)
        .setIfPresent("thumb", thumb)
        .setIfPresent("small_s3", small_s3)
        .object();
}

} // namespace ornivel
