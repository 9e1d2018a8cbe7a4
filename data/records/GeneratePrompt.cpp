/*
 * Converts a demo picture and its prompt to and from JSON. Neither key is required, so either half
 * of the pair can be absent after decoding.
 */
#include "data/records/GeneratePrompt.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<GeneratePrompt, json::Error> GeneratePrompt::fromJson(const json::Value& value)
{
    json::Reader r(value);
    GeneratePrompt record;
    r.optional("prompt", record.prompt);
    r.optional("demo_image", record.demo_image);
    return r.result(std::move(record));
}

json::Value GeneratePrompt::toJson() const
{
    return json::Writer()
        .setIfPresent("prompt", prompt)
        .setIfPresent("demo_image", demo_image)
        .object();
}

} // namespace ornivel
