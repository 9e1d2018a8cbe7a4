/*
 * Converts one prompt text to and from a JSON object with the key "text".
 */
#include "data/records/Paragraphs.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<Paragraphs, json::Error> Paragraphs::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Paragraphs record;
    // The text is wrapped in an object, as in {"text": "a cat"}, not a bare string.
    r.optional("text", record.text);
    return r.result(std::move(record));
}

json::Value Paragraphs::toJson() const
{
    return json::Writer()
        .setIfPresent("text", text)
        .object();
}

} // namespace ornivel
