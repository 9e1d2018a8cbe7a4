#pragma once

#include "platform/core/Image.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// The parameters of an inpainting job. The picture and the mask are carried along but never
// encoded. The flow leaves the prompt absent when the user's prompt is empty.
struct IPSingleRequest {
    qint64 model_version = 0;
    std::optional<QString> prompt;
    std::optional<Image> image; // not encoded: it travels as a file part
    std::optional<Image> mask; // not encoded: it travels as a file part
    std::optional<quint64> seed;
    std::optional<QString> negative_prompt;
    float cfg = 0.0f;

    static Result<IPSingleRequest, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const IPSingleRequest&) const = default;
};

} // namespace ornivel
