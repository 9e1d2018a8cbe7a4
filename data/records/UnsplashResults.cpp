/*
 * Reads one photo entry from JSON and writes it back under the same four keys; urls is a nested
 * record with its own fromJson() and toJson(), and the Reader's result() carries the record or the
 * error.
 */
#include "data/records/UnsplashResults.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<UnsplashResults, json::Error> UnsplashResults::fromJson(const json::Value& value)
{
    json::Reader r(value);
    UnsplashResults record;
    r.optional("id", record.id);
    r.optional("width", record.width);
    r.optional("height", record.height);
    r.optional("urls", record.urls);
    return r.result(std::move(record));
}

json::Value UnsplashResults::toJson() const
{
    return json::Writer()
        .setIfPresent("id", id)
        .setIfPresent("width", width)
        .setIfPresent("height", height)
        .setIfPresent("urls", urls)
        .object();
}

} // namespace ornivel
