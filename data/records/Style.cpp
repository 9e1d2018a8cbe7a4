/*
 * Converts a style to and from a JSON object. The id is mandatory in both directions, while the
 * other fields are optional.
 */
#include "data/records/Style.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<Style, json::Error> Style::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Style record;
    // Required because the member starts at 0, the id that stands for no style: input without an
    // id must not pass for that entry.
    r.required("id", record.id);
    r.optional("style_id", record.style_id);
    r.optional("style_name", record.style_name);
    r.optional("style_thumb", record.style_thumb);
    r.optional("init_prompt", record.init_prompt);
    r.optional("init_neg_prompt", record.init_neg_prompt);
    r.optional("isPopular", record.isPopular);
    return r.result(std::move(record));
}

// The id goes through set, not setIfPresent, so id 0 is written as well.
json::Value Style::toJson() const
{
    return json::Writer()
        .set("id", id)
        .setIfPresent("style_id", style_id)
        .setIfPresent("style_name", style_name)
        .setIfPresent("style_thumb", style_thumb)
        .setIfPresent("init_prompt", init_prompt)
        .setIfPresent("init_neg_prompt", init_neg_prompt)
        .setIfPresent("isPopular", isPopular)
        .object();
}

} // namespace ornivel
