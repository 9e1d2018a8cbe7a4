/*
 * Converts a crop ratio to and from JSON. The ratio stays text: "16:9" is neither split nor
 * checked for its form here.
 */
#include "data/records/CropAspect.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<CropAspect, json::Error> CropAspect::fromJson(const json::Value& value)
{
    json::Reader r(value);
    CropAspect record;
    r.optional("id", record.id);
    r.optional("ratio", record.ratio);
    return r.result(std::move(record));
}

json::Value CropAspect::toJson() const
{
    return json::Writer()
        .setIfPresent("id", id)
        .setIfPresent("ratio", ratio)
        .object();
}

} // namespace ornivel
