#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QtGlobal>

namespace ornivel {

// The form fields of the requests whose only field is the model: enhancement (upscale, face fix),
// batch upscale, and the generation calls that carry no record of their own. Their pictures or
// archive travel as file parts.
struct ModelVersionRequest {
    qint64 model_version = 1;

    static Result<ModelVersionRequest, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const ModelVersionRequest&) const = default;
};

} // namespace ornivel
