/*
 * Converts the parameters of a picture job with a strength and a control setting to and from JSON.
 */
#include "data/records/IRSingleRequest.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<IRSingleRequest, json::Error> IRSingleRequest::fromJson(const json::Value& value)
{
    json::Reader r(value);
    IRSingleRequest record;
    r.required("model_version", record.model_version);
    r.optional("prompt", record.prompt);
    r.required("strength", record.strength);
    r.optional("style_id", record.style_id);
    // Control and strength are required while prompt and style_id are not, so a job without a
    // prompt or style decodes, but one without a control fails.
    r.required("control", record.control);
    r.optional("seed", record.seed);
    r.optional("negative_prompt", record.negative_prompt);
    r.required("cfg", record.cfg);
    return r.result(std::move(record));
}

json::Value IRSingleRequest::toJson() const
{
    // The required keys are written unconditionally, which keeps the output readable by fromJson.
    return json::Writer()
        .set("model_version", model_version)
        .setIfPresent("prompt", prompt)
        .set("strength", strength)
        .setIfPresent("style_id", style_id)
        .set("control", control)
        .setIfPresent("seed", seed)
        .setIfPresent("negative_prompt", negative_prompt)
        .set("cfg", cfg)
        .object();
}

} // namespace ornivel
