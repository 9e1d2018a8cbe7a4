/*
 * Converts an Inspiration to and from a JSON object, using the same seven keys in both directions.
 */
#include "data/records/Inspiration.h"

#include "platform/core/Json.h"

namespace ornivel {

// No read is checked on its own: the reader is asked once, at the end, and its result is either
// the filled record or the error.
Result<Inspiration, json::Error> Inspiration::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Inspiration record;
    r.optional("inspiration_id", record.inspiration_id);
    r.optional("prompt", record.prompt);
    r.optional("inspiration_thumb", record.inspiration_thumb);
    r.optional("style_id", record.style_id);
    r.optional("aspect_ratio", record.aspect_ratio);
    r.optional("seed", record.seed);
    // Separate from inspiration_id and style_id; all three have the same type, so the compiler
    // would not catch a mix-up.
    r.optional("id", record.id);
    return r.result(std::move(record));
}

json::Value Inspiration::toJson() const
{
    return json::Writer()
        .setIfPresent("inspiration_id", inspiration_id)
        .setIfPresent("prompt", prompt)
        .setIfPresent("inspiration_thumb", inspiration_thumb)
        .setIfPresent("style_id", style_id)
        .setIfPresent("aspect_ratio", aspect_ratio)
        .setIfPresent("seed", seed)
        .setIfPresent("id", id)
        .object();
}

} // namespace ornivel
