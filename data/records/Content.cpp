/*
 * Converts the full picture's address, dimensions and file details to and from JSON. No key is
 * required, so a decoded record can lack even its address.
 */
#include "data/records/Content.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<Content, json::Error> Content::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Content record;
    r.optional("src", record.src);
    r.optional("height", record.height);
    r.optional("width", record.width);
    r.optional("transparency", record.transparency);
    r.optional("filesize", record.filesize);
    return r.result(std::move(record));
}

json::Value Content::toJson() const
{
    // Presence decides what is written, not the value: transparency set to false still gets its
    // key.
    return json::Writer()
        .setIfPresent("src", src)
        .setIfPresent("height", height)
        .setIfPresent("width", width)
        .setIfPresent("transparency", transparency)
        .setIfPresent("filesize", filesize)
        .object();
}

} // namespace ornivel
