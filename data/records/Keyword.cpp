/*
 * Maps the list of search tags to and from JSON under a single key.
 */
#include "data/records/Keyword.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<Keyword, json::Error> Keyword::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Keyword record;
    // The key is not the member's name; toJson must spell it the same way.
    r.optional("keyword_list", record.keywordList);
    return r.result(std::move(record));
}

json::Value Keyword::toJson() const
{
    return json::Writer()
        .setIfPresent("keyword_list", keywordList)
        .object();
}

} // namespace ornivel
