/*
 * Converts a picture's address, size and transparency to and from a JSON object with four keys.
 */
#include "data/records/Preview.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<Preview, json::Error> Preview::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Preview record;
    r.optional("src", record.src);
    // Height comes before width here and in toJson; both are qint64, so swapping them would
    // compile and turn the picture's shape round.
    r.optional("height", record.height);
    r.optional("width", record.width);
    r.optional("transparency", record.transparency);
    return r.result(std::move(record));
}

json::Value Preview::toJson() const
{
    return json::Writer()
        .setIfPresent("src", src)
        .setIfPresent("height", height)
        .setIfPresent("width", width)
        .setIfPresent("transparency", transparency)
        .object();
}

} // namespace ornivel
