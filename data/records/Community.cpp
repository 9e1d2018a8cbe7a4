/*
 * Converts a community card to and from JSON, with no key required.
 */
#include "data/records/Community.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<Community, json::Error> Community::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Community record;
    r.optional("platform", record.platform);
    // Keys are case-sensitive and mixed here: "Name", "Url" and "Members" start with a capital,
    // "platform" and "icon" do not. Changing the case in one direction only breaks the round trip.
    r.optional("Name", record.name);
    r.optional("icon", record.icon);
    r.optional("Url", record.url);
    r.optional("Members", record.members);
    return r.result(std::move(record));
}

json::Value Community::toJson() const
{
    return json::Writer()
        .setIfPresent("platform", platform)
        .setIfPresent("Name", name)
        .setIfPresent("icon", icon)
        .setIfPresent("Url", url)
        .setIfPresent("Members", members)
        .object();
}

} // namespace ornivel
