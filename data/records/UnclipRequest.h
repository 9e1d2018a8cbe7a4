#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// The parameters of a guided generation, in which a reference picture (sent as a file part)
// steers the result. Unlike ArtRequest its seed is signed and its negative prompt goes under
// "neg_prompt".
struct UnclipRequest {
    qint64 model_version = 1;
    QString prompt;
    std::optional<qint64> height = 768; // of the reference picture
    std::optional<qint64> width = 768;
    std::optional<QString> negative_prompt; // key "neg_prompt"
    std::optional<qint64> seed;
    std::optional<QString> aspectRatio = QStringLiteral("1:1"); // key "aspect_ratio"

    static Result<UnclipRequest, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    // The signed seed for an unsigned one: seeds beyond the signed range are clamped to its
    // top, never wrapped into negative numbers.
    static qint64 signedSeed(quint64 seed);

    bool operator==(const UnclipRequest&) const = default;
};

} // namespace ornivel
