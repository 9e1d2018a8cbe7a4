/*
 * Converts the two counters to and from a JSON object.
 */
#include "data/records/Stats.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<Stats, json::Error> Stats::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Stats record;
    r.optional("comments", record.comments);
    // The key has the British spelling, in toJson as well; changing it in one method alone would
    // break the round trip.
    r.optional("favourites", record.favourites);
    return r.result(std::move(record));
}

json::Value Stats::toJson() const
{
    return json::Writer()
        .setIfPresent("comments", comments)
        .setIfPresent("favourites", favourites)
        .object();
}

} // namespace ornivel
