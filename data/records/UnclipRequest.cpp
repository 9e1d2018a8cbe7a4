/*
 * Converts the fields of a guided generation to and from JSON, and fits unsigned seeds into the
 * signed field.
 */
#include "data/records/UnclipRequest.h"

#include "platform/core/Json.h"

#include <algorithm>
#include <limits>

namespace ornivel {

Result<UnclipRequest, json::Error> UnclipRequest::fromJson(const json::Value& value)
{
    json::Reader r(value);
    UnclipRequest record;
    r.required("model_version", record.model_version);
    r.required("prompt", record.prompt);
    r.optional("height", record.height);
    r.optional("width", record.width);
    r.optional("neg_prompt", record.negative_prompt);
    r.optional("seed", record.seed);
    r.optional("aspect_ratio", record.aspectRatio);
    return r.result(std::move(record));
}

json::Value UnclipRequest::toJson() const
{
    // A request left at its defaults still sends 768 by 768 and "1:1", because those optionals
    // start out filled.
    return json::Writer()
        .set("model_version", model_version)
        .set("prompt", prompt)
        .setIfPresent("height", height)
        .setIfPresent("width", width)
        .setIfPresent("neg_prompt", negative_prompt)
        .setIfPresent("seed", seed)
        .setIfPresent("aspect_ratio", aspectRatio)
        .object();
}

qint64 UnclipRequest::signedSeed(quint64 seed)
{
    constexpr auto top = static_cast<quint64>(std::numeric_limits<qint64>::max());
    // The comparison is done unsigned, before the cast: 42 stays 42, while 18446744073709551615
    // becomes 9223372036854775807. Different seeds above the top thus end up as the same one.
    return static_cast<qint64>(std::min(seed, top));
}

} // namespace ornivel
