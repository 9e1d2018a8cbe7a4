/*
 * Converts the inpainting parameters to and from JSON. Only the model version and cfg are
 * required.
 */
#include "data/records/IPSingleRequest.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<IPSingleRequest, json::Error> IPSingleRequest::fromJson(const json::Value& value)
{
    json::Reader r(value);
    IPSingleRequest record;
    r.required("model_version", record.model_version);
    r.optional("prompt", record.prompt);
    r.optional("seed", record.seed);
    r.optional("negative_prompt", record.negative_prompt);
    r.required("cfg", record.cfg);
    return r.result(std::move(record));
}

// The picture and mask are left out, so a request that holds them does not compare equal after
// being written and read back.
json::Value IPSingleRequest::toJson() const
{
    return json::Writer()
        .set("model_version", model_version)
        .setIfPresent("prompt", prompt)
        .setIfPresent("seed", seed)
        .setIfPresent("negative_prompt", negative_prompt)
        .set("cfg", cfg)
        .object();
}

} // namespace ornivel
