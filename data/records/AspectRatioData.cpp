/*
 * Maps an aspect ratio entry to JSON and back. No key is required, so an entry with only a ratio
 * still decodes.
 */
#include "data/records/AspectRatioData.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<AspectRatioData, json::Error> AspectRatioData::fromJson(const json::Value& value)
{
    json::Reader r(value);
    AspectRatioData record;
    r.optional("id", record.id);
    r.optional("ratio", record.ratio);
    r.optional("width", record.width);
    r.optional("height", record.height);
    // No range check happens here: a width of 0 is kept as 0, and isDrawable is what rules it out.
    return r.result(std::move(record));
}

json::Value AspectRatioData::toJson() const
{
    return json::Writer()
        .setIfPresent("id", id)
        .setIfPresent("ratio", ratio)
        .setIfPresent("width", width)
        .setIfPresent("height", height)
        .object();
}

} // namespace ornivel
