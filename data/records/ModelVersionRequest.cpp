/*
 * Converts the lone model field of a request to and from JSON.
 */
#include "data/records/ModelVersionRequest.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<ModelVersionRequest, json::Error> ModelVersionRequest::fromJson(const json::Value& value)
{
    json::Reader r(value);
    ModelVersionRequest record;
    // Read as required: the member's default of 1 is meant for requests built in code, not for
    // input lacking the key.
    r.required("model_version", record.model_version);
    return r.result(std::move(record));
}

json::Value ModelVersionRequest::toJson() const
{
    return json::Writer().set("model_version", model_version).object();
}

} // namespace ornivel
