/*
 * Reads and writes the parameters of a text-to-image job as one JSON object. Decoding fails when a
 * required key is missing; encoding writes those same keys every time and the optional ones only
 * when they hold a value.
 */
#include "data/records/ArtRequest.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<ArtRequest, json::Error> ArtRequest::fromJson(const json::Value& value)
{
    json::Reader r(value);
    ArtRequest record;
    r.required("model_version", record.model_version);
    r.required("prompt", record.prompt);
    r.optional("style_id", record.style_id);
    r.optional("seed", record.seed);
    r.optional("negative_prompt", record.negative_prompt);
    r.required("cfg", record.cfg);
    r.required("high_res_results", record.high_res_results);
    r.required("aspect_ratio", record.aspect_ratio);
    r.optional("steps", record.steps);
    return r.result(std::move(record));
}

json::Value ArtRequest::toJson() const
{
    // A fresh request writes steps as 20, since that field starts filled, while style_id, seed and
    // negative_prompt stay out until someone sets them.
    return json::Writer()
        .set("model_version", model_version)
        .set("prompt", prompt)
        .setIfPresent("style_id", style_id)
        .setIfPresent("seed", seed)
        .setIfPresent("negative_prompt", negative_prompt)
        .set("cfg", cfg)
        .set("high_res_results", high_res_results)
        .set("aspect_ratio", aspect_ratio)
        .setIfPresent("steps", steps)
        .object();
}

} // namespace ornivel
