/*
 * Converts the list of random prompts, along with one extra number, to and from a JSON object.
 */
#include "data/records/RandomPromptList.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<RandomPromptList, json::Error> RandomPromptList::fromJson(const json::Value& value)
{
    json::Reader r(value);
    RandomPromptList record;
    // The elements are Paragraphs records, so a prompt lies one level down, as in {"paragraphs":
    // [{"text": "a cat"}]}.
    r.optional("paragraphs", record.paragraphs);
    r.optional("testOne", record.testOne);
    return r.result(std::move(record));
}

json::Value RandomPromptList::toJson() const
{
    return json::Writer()
        .setIfPresent("paragraphs", paragraphs)
        .setIfPresent("testOne", testOne)
        .object();
}

} // namespace ornivel
