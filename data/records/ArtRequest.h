#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// The parameters of a plain text-to-image generation. A new request holds the defaults the
// service expects; the text-to-image flow fills in the job's settings.
struct ArtRequest {
    qint64 model_version = 1;
    QString prompt;
    std::optional<qint64> style_id; // the chosen model's model_id; absent when none matches
    std::optional<quint64> seed;
    std::optional<QString> negative_prompt;
    float cfg = 9.5f; // guidance scale
    qint64 high_res_results = 0; // 0 off, 1 on
    QString aspect_ratio = QStringLiteral("1:1");
    std::optional<qint64> steps = 20;

    static Result<ArtRequest, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const ArtRequest&) const = default;
};

} // namespace ornivel
