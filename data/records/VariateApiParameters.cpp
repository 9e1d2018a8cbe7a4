/*
 * Converts the parameters of a picture variation between JSON and their record. Members in camel
 * case travel under snake case keys, as styleId does under "style_id", so the compiler cannot tie
 * a key to its member: each key is spelled once in fromJson() and once in toJson(), and both must
 * change together.
 */
#include "data/records/VariateApiParameters.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<VariateApiParameters, json::Error> VariateApiParameters::fromJson(const json::Value& value)
{
    json::Reader r(value);
    VariateApiParameters record;
    r.optional("style_id", record.styleId);
    r.optional("prompt", record.prompt);
    r.optional("steps", record.steps);
    r.optional("negative_prompt", record.negativePrompt);
    r.optional("cfg", record.cfg);
    r.optional("strength", record.strength);
    r.optional("prompt_processed", record.promptProcessed);
    return r.result(std::move(record));
}

json::Value VariateApiParameters::toJson() const
{
    return json::Writer()
        .setIfPresent("style_id", styleId)
        .setIfPresent("prompt", prompt)
        .setIfPresent("steps", steps)
        .setIfPresent("negative_prompt", negativePrompt)
        .setIfPresent("cfg", cfg)
        .setIfPresent("strength", strength)
        .setIfPresent("prompt_processed", promptProcessed)
        .object();
}

} // namespace ornivel
