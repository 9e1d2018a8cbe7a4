#pragma once

#include "data/records/CNMode.h"
#include "platform/core/Image.h"
#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <QString>

#include <optional>

namespace ornivel {

// The parameters of an image remix. The picture itself is carried along but never encoded.
// The prompt is optional yet a new request holds the empty text, which is sent.
struct IRSingleRequest {
    qint64 model_version = 1;
    std::optional<QString> prompt = QString();
    std::optional<Image> image; // not encoded: it travels as a file part
    qint64 strength = 0; // a whole number, unlike a variation's
    std::optional<qint64> style_id; // the chosen remix model's model_id
    QString control = rawValue(CNMode::scribble); // the chosen mode's parameter
    std::optional<quint64> seed;
    std::optional<QString> negative_prompt;
    float cfg = 9.5f;

    static Result<IRSingleRequest, json::Error> fromJson(const json::Value& value);
    json::Value toJson() const;

    bool operator==(const IRSingleRequest&) const = default;
};

} // namespace ornivel
