/*
 * Converts the author part of an art-community result to and from JSON, under keys equal to the
 * field names. No key is required, so a partly filled author is still accepted.
 */
#include "data/records/Author.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<Author, json::Error> Author::fromJson(const json::Value& value)
{
    json::Reader r(value);
    Author record;
    r.optional("userid", record.userid);
    r.optional("username", record.username);
    r.optional("usericon", record.usericon);
    r.optional("type", record.type);
    r.optional("is_watching", record.is_watching);
    return r.result(std::move(record));
}

json::Value Author::toJson() const
{
    // Absent fields leave no key behind, while is_watching set to false is present and is written.
    return json::Writer()
        .setIfPresent("userid", userid)
        .setIfPresent("username", username)
        .setIfPresent("usericon", usericon)
        .setIfPresent("type", type)
        .setIfPresent("is_watching", is_watching)
        .object();
}

} // namespace ornivel
