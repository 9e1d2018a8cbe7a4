#pragma once

#include "platform/core/JsonFwd.h"

#include <QByteArray>
#include <QString>
#include <QVariant>

#include <optional>

namespace ornivel {

// The value of one remote-configuration key and where it came from. Every value is kept as
// its raw bytes (UTF-8 text, or the bytes of a data default); the typed forms are read from
// them, so a number sent as the text "5" reads as 5 and a JSON list sent either as a text or
// as an embedded list reads as the same bytes.
class RemoteConfigValue {
public:
    enum class Source {
        Remote,  // the activated document of the service
        Default, // the defaults set on the client
        Static,  // no source supplies the key
    };

    // No value: source Static.
    RemoteConfigValue() = default;
    RemoteConfigValue(QByteArray data, Source source) : m_data(std::move(data)), m_source(source) {}

    // A member of a fetched document: a text as it stands, a number in its exact or shortest
    // form, a Boolean as "true"/"false", a list or object as compact JSON. Null gives nothing.
    static std::optional<RemoteConfigValue> fromJson(const json::Value& value, Source source);
    // A default: text, integer, number, Boolean and data as above; lists and maps as JSON (data
    // inside them as base64 text, dates as ISO 8601 text). Nothing for an empty or other variant.
    static std::optional<RemoteConfigValue> fromVariant(const QVariant& value, Source source);

    Source source() const { return m_source; }
    bool isStatic() const { return m_source == Source::Static; }

    // The raw bytes; empty for a static value.
    QByteArray dataValue() const { return m_data; }
    // The bytes as UTF-8 text; nothing for a static value.
    std::optional<QString> stringValue() const;
    // The text read as a decimal number (surrounding white space allowed); nothing when it is
    // not one.
    std::optional<double> numberValue() const;
    // The number as a signed 64-bit integer: integer text exactly, a fraction cut towards zero,
    // values beyond the range clamped; nothing when the text is not a finite number.
    std::optional<qint64> integerValue() const;
    // "true", "yes", "y", "on" and a non-zero number read true; "false", "no", "n", "off" and
    // zero read false (any case); nothing for any other text.
    std::optional<bool> boolValue() const;

    bool operator==(const RemoteConfigValue&) const = default;

private:
    QByteArray m_data;
    Source m_source = Source::Static;
};

} // namespace ornivel
