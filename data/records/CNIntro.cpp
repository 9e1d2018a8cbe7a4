/*
 * Wraps the list of introduction cards in a JSON object under the single key "data", for reading
 * and for writing.
 */
#include "data/records/CNIntro.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<CNIntro, json::Error> CNIntro::fromJson(const json::Value& value)
{
    json::Reader r(value);
    CNIntro record;
    r.optional("data", record.data);
    return r.result(std::move(record));
}

json::Value CNIntro::toJson() const
{
    return json::Writer()
        .setIfPresent("data", data)
        .object();
}

} // namespace ornivel
