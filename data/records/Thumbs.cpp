/*
 * Converts one thumbnail of a result to and from a JSON object holding its address, size and
 * transparency.
 */
#include "data/records/Thumbs.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<Thumbs, json::Error> Thumbs::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Thumbs record;
    r.optional("src", record.src);
    // The size is read as two whole numbers, height first, and toJson names them in the same
    // order.
    r.optional("height", record.height);
    r.optional("width", record.width);
    r.optional("transparency", record.transparency);
    return r.result(std::move(record));
}

json::Value Thumbs::toJson() const
{
    return json::Writer()
        .setIfPresent("src", src)
        .setIfPresent("height", height)
        .setIfPresent("width", width)
        .setIfPresent("transparency", transparency)
        .object();
}

} // namespace ornivel
