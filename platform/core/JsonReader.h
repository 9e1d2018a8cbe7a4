#pragma once

#include "platform/core/JsonValue.h"

#include <optional>

namespace ornivel::json {

// Reads the members of one JSON object into a record, strictly:
//
//   json::Reader r(value);
//   ArtRequest request;
//   r.required("prompt", request.prompt);
//   r.optional("seed", request.seed);
//   return r.result(std::move(request));
//
// A required member must be present and not null; an optional one that is missing or null
// becomes absent (even where the record's own default is a value). A member of the wrong
// JSON type fails the whole read. Keys are matched exactly; keys not asked for are ignored.
// The first failure is kept, with the path of the failing key; later reads do nothing.
class Reader {
public:
    // Anything but an object fails at once.
    // The reader keeps a reference: the object must outlive it.
    explicit Reader(const Value& object);
    explicit Reader(const Value&&) = delete;

    template <typename T>
    void required(const char* key, T& out)
    {
        if (m_error) return;
        const Value* member = find(key);
        if (!member) {
            fail({QString::fromUtf8(key), QStringLiteral("missing")});
            return;
        }
        auto decoded = fromValue<T>(*member);
        if (decoded) out = std::move(decoded).value();
        else fail(decoded.error().under(QString::fromUtf8(key)));
    }

    template <typename T>
    void optional(const char* key, std::optional<T>& out)
    {
        if (m_error) return;
        const Value* member = find(key);
        if (!member) {
            out.reset();
            return;
        }
        auto decoded = fromValue<T>(*member);
        if (decoded) out = std::move(decoded).value();
        else fail(decoded.error().under(QString::fromUtf8(key)));
    }

    bool ok() const { return !m_error.has_value(); }
    // The first failure; only meaningful when !ok().
    Error error() const { return m_error.value_or(Error{}); }

    // The record when every read succeeded, else the first failure.
    template <typename T>
    Result<T, Error> result(T record) const
    {
        if (m_error) return Result<T, Error>::failure(*m_error);
        return Result<T, Error>::success(std::move(record));
    }

private:
    // The member under key, or nullptr when it is missing or null.
    const Value* find(const char* key) const;
    void fail(Error error);

    const Value* m_object = nullptr;
    std::optional<Error> m_error;
};

} // namespace ornivel::json
