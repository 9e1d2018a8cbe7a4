/*
 * Converts an introduction card to and from JSON. None of its keys is required, so code that shows
 * a card must cope with a missing name, prompt or picture.
 */
#include "data/records/CNData.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<CNData, json::Error> CNData::fromJson(const json::Value& value)
{
    json::Reader r(value);
    CNData record;
    r.optional("name", record.name);
    r.optional("prompt", record.prompt);
    r.optional("images", record.images);
    return r.result(std::move(record));
}

json::Value CNData::toJson() const
{
    return json::Writer()
        .setIfPresent("name", name)
        .setIfPresent("prompt", prompt)
        .setIfPresent("images", images)
        .object();
}

} // namespace ornivel
