/*
 * Picks four values out of a search result's JSON object. Each is looked up and converted by
 * itself, so one bad value does not affect the others.
 */
#include "data/records/GoogleAsset.h"

#include "platform/core/Json.h"

namespace ornivel {

namespace {

// The pointer refers into the dictionary and is valid only while that lives unchanged; nullptr
// stands for a missing key or a value that is not an object.
const json::Value* member(const json::Value& dictionary, const char* key)
{
    if (!dictionary.is_object()) return nullptr;
    const auto it = dictionary.find(key);
    return it == dictionary.end() ? nullptr : &*it;
}

// A whole number that fits 64 bits (1200 and 1200.0), otherwise absent.
std::optional<qint64> wholeNumber(const json::Value& dictionary, const char* key)
{
    const json::Value* value = member(dictionary, key);
    if (!value) return std::nullopt;
    const auto read = json::fromValue<qint64>(*value);
    return read ? std::optional<qint64>(read.value()) : std::nullopt;
}

// Works as wholeNumber does: the conversion error is dropped and becomes an absent field.
std::optional<QString> text(const json::Value& dictionary, const char* key)
{
    const json::Value* value = member(dictionary, key);
    if (!value) return std::nullopt;
    const auto read = json::fromValue<QString>(*value);
    return read ? std::optional<QString>(read.value()) : std::nullopt;
}

} // namespace

GoogleAsset GoogleAsset::fromDictionary(const json::Value& dictionary)
{
    GoogleAsset asset;
    asset.oh = wholeNumber(dictionary, "oh");
    asset.ow = wholeNumber(dictionary, "ow");
    asset.ou = text(dictionary, "ou");
    asset.tu = text(dictionary, "tu");
    return asset;
}

} // namespace ornivel
