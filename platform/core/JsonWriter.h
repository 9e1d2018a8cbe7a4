#pragma once

#include "platform/core/JsonValue.h"

#include <optional>

namespace ornivel::json {

// Builds one JSON object from a record's members:
//
//   return json::Writer()
//       .set("prompt", prompt)
//       .setIfPresent("seed", seed)
//       .object();
//
// set always writes the member; setIfPresent leaves an absent optional out entirely (never
// null). Values are written as toValue does: exact 64-bit integers, floats in their own
// shortest form.
class Writer {
public:
    template <typename T>
    Writer& set(const char* key, const T& value)
    {
        m_object[key] = toValue(value);
        return *this;
    }

    template <typename T>
    Writer& setIfPresent(const char* key, const std::optional<T>& value)
    {
        if (value) m_object[key] = toValue(*value);
        return *this;
    }

    const Value& object() const { return m_object; }

private:
    Value m_object = Value::object();
};

} // namespace ornivel::json
