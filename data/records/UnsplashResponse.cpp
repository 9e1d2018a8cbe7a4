/*
 * Converts a page of photo search results between JSON and its record: fromJson() collects the
 * keys through one Reader, whose result() settles success or error, and toJson() writes the fields
 * back under the same keys.
 */
#include "data/records/UnsplashResponse.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<UnsplashResponse, json::Error> UnsplashResponse::fromJson(const json::Value& value)
{
    json::Reader r(value);
    UnsplashResponse record;
    r.optional("total", record.total);
    r.optional("total_pages", record.total_pages);
    r.optional("results", record.results);
    return r.result(std::move(record));
}

json::Value UnsplashResponse::toJson() const
{
    return json::Writer()
        .setIfPresent("total", total)
        .setIfPresent("total_pages", total_pages)
        .setIfPresent("results", results)
        .object();
}

} // namespace ornivel
