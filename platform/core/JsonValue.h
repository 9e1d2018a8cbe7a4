#pragma once

#include "platform/core/JsonFwd.h"
#include "platform/core/Result.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QList>
#include <QString>

#include <concepts>
#include <limits>
#include <optional>
#include <type_traits>
#include <vector>

namespace ornivel::json {

// A type that decodes itself from a JSON value and encodes itself to one:
//   static Result<T, json::Error> fromJson(const json::Value&);
//   json::Value toJson() const;
template <typename T>
concept Record = requires(const Value& value, const T& record) {
    { T::fromJson(value) } -> std::same_as<Result<T, Error>>;
    { record.toJson() } -> std::same_as<Value>;
};

namespace detail {

template <typename T>
struct ListTraits : std::false_type {};
template <typename E>
struct ListTraits<QList<E>> : std::true_type { using Element = E; };
template <typename E>
struct ListTraits<std::vector<E>> : std::true_type { using Element = E; };

template <typename T>
concept List = ListTraits<T>::value;

template <typename T>
concept Integer = std::integral<T> && !std::same_as<T, bool>;

Result<qint64, Error> readSigned(const Value& value);
Result<quint64, Error> readUnsigned(const Value& value);
Error outOfRange();

} // namespace detail

// How a value is named in messages: "a text", "an integer", "a fraction", "null", ...
QString kindName(const Value& value);

// Strict reads of single values. Numbers: an integer type takes a JSON integer, or a number
// without a fraction, that fits it exactly (7 and 7.0, never 7.5; no negative for unsigned);
// float and double take any JSON number (a float fails when the value is beyond its range).
// Nothing converts between kinds: "7" is not a number and 1 is not a truth value.
Result<bool, Error> readBool(const Value& value);
Result<double, Error> readDouble(const Value& value);
Result<float, Error> readFloat(const Value& value);
Result<QString, Error> readString(const Value& value);

// The double written for a float: the one with the float's own shortest text, so that 0.7f
// is written as 0.7 and not as 0.699999988079071. Not-finite values pass unchanged.
double exactDouble(float value);

// Shortest text that reads back as the same number ("0.7", "9.5", "7", "1e+21").
QString shortestText(double value);
QString shortestText(float value);

// Decodes a value of type T: bool, an integer type, float, double, QString, a QList or
// std::vector of these, or a Record. A list fails as a whole when one element fails.
template <typename T>
Result<T, Error> fromValue(const Value& value)
{
    if constexpr (std::same_as<T, bool>) {
        return readBool(value);
    } else if constexpr (std::same_as<T, float>) {
        return readFloat(value);
    } else if constexpr (std::same_as<T, double>) {
        return readDouble(value);
    } else if constexpr (detail::Integer<T> && std::is_signed_v<T>) {
        auto wide = detail::readSigned(value);
        if (!wide) return Result<T, Error>::failure(std::move(wide).error());
        if (wide.value() < std::numeric_limits<T>::min() || wide.value() > std::numeric_limits<T>::max())
            return Result<T, Error>::failure(detail::outOfRange());
        return Result<T, Error>::success(static_cast<T>(wide.value()));
    } else if constexpr (detail::Integer<T>) {
        auto wide = detail::readUnsigned(value);
        if (!wide) return Result<T, Error>::failure(std::move(wide).error());
        if (wide.value() > std::numeric_limits<T>::max())
            return Result<T, Error>::failure(detail::outOfRange());
        return Result<T, Error>::success(static_cast<T>(wide.value()));
    } else if constexpr (std::same_as<T, QString>) {
        return readString(value);
    } else if constexpr (detail::List<T>) {
        using Element = typename detail::ListTraits<T>::Element;
        if (!value.is_array())
            return Result<T, Error>::failure({{}, QStringLiteral("expected a list, found ") + kindName(value)});
        T list;
        list.reserve(static_cast<qsizetype>(value.size()));
        for (std::size_t i = 0; i < value.size(); ++i) {
            auto element = fromValue<Element>(value[i]);
            if (!element) return Result<T, Error>::failure(element.error().under(static_cast<qsizetype>(i)));
            list.push_back(std::move(element).value());
        }
        return Result<T, Error>::success(std::move(list));
    } else {
        static_assert(Record<T>, "no JSON decoding for this type");
        return T::fromJson(value);
    }
}

// Encodes a value of any type fromValue reads. Signed integers become JSON integers,
// unsigned ones JSON unsigned integers (exact up to 18446744073709551615), floats go
// through exactDouble.
template <typename T>
Value toValue(const T& value)
{
    if constexpr (std::same_as<T, bool>) {
        return Value(value);
    } else if constexpr (std::same_as<T, float>) {
        return Value(exactDouble(value));
    } else if constexpr (std::same_as<T, double>) {
        return Value(value);
    } else if constexpr (detail::Integer<T> && std::is_signed_v<T>) {
        return Value(static_cast<std::int64_t>(value));
    } else if constexpr (detail::Integer<T>) {
        return Value(static_cast<std::uint64_t>(value));
    } else if constexpr (std::same_as<T, QString>) {
        return Value(value.toStdString());
    } else if constexpr (detail::List<T>) {
        Value list = Value::array();
        for (const auto& element : value) list.push_back(toValue(element));
        return list;
    } else {
        static_assert(Record<T>, "no JSON encoding for this type");
        return value.toJson();
    }
}

// Deepest nesting of lists and objects that parse() accepts and encode() writes; far beyond any
// document of ours, and shallow enough that no recursive reader or writer runs out of stack.
inline constexpr int maxDepth = 256;

// Parses JSON text (UTF-8); the error says where the text stopped being JSON, or that it nests
// deeper than maxDepth.
Result<Value, Error> parse(const QByteArray& text);

// The object a text holds; nothing for any other JSON value. A text that is not JSON at all gives
// nothing too, and the parser's message (never the text) goes to the console.
std::optional<Value> objectFromText(const QString& text);

// Compact JSON text. Fails, naming the path, when the value holds a number that is not
// finite: JSON has no text for NaN or infinity, so such a record cannot be encoded. A value
// nested deeper than maxDepth fails too.
Result<QByteArray, Error> encode(const Value& value);

template <typename T>
Result<QByteArray, Error> encode(const T& value)
{
    return encode(toValue(value));
}

// Parses and decodes in one step, e.g. json::decode<QList<Style>>(bytes).
template <typename T>
Result<T, Error> decode(const QByteArray& text)
{
    auto parsed = parse(text);
    if (!parsed) return Result<T, Error>::failure(std::move(parsed).error());
    return fromValue<T>(parsed.value());
}

} // namespace ornivel::json
