/*
 * Converts the token reply to and from JSON, using the reply's own key names as field names.
 */
#include "data/records/DevianArtCredentials.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<DevianArtCredentials, json::Error> DevianArtCredentials::fromJson(const json::Value& value)
{
    json::Reader r(value);
    DevianArtCredentials record;
    r.optional("access_token", record.access_token);
    r.optional("token_type", record.token_type);
    r.optional("expires_in", record.expires_in);
    r.optional("status", record.status);
    // No key is required, so a reply without a token also decodes. A successful result therefore
    // does not prove that access_token is there; test the field itself.
    return r.result(std::move(record));
}

json::Value DevianArtCredentials::toJson() const
{
    return json::Writer()
        .setIfPresent("access_token", access_token)
        .setIfPresent("token_type", token_type)
        .setIfPresent("expires_in", expires_in)
        .setIfPresent("status", status)
        .object();
}

} // namespace ornivel
