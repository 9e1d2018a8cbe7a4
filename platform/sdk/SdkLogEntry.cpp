/*
 * Reads typed arguments from a log entry without throwing on a missing key or another JSON type.
 */
#include "platform/sdk/SdkLogEntry.h"

namespace ornivel {

std::optional<QString> SdkLogEntry::text(const char* key) const
{
    const auto it = arguments.find(key);
    if (it == arguments.end() || !it->is_string()) return std::nullopt;
    return QString::fromStdString(it->get<std::string>());
}

std::optional<bool> SdkLogEntry::flag(const char* key) const
{
    const auto it = arguments.find(key);
    if (it == arguments.end() || !it->is_boolean()) return std::nullopt;
    return it->get<bool>();
}

// Tells a missing key from one of another type: with {"removed":true}, text("removed") gives
// nothing but this is true.
bool SdkLogEntry::has(const char* key) const
{
    return arguments.contains(key);
}

} // namespace ornivel
