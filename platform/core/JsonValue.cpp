/*
 * Converts between JSON text and values, and reads single typed values strictly. Parsing checks
 * the text for nesting depth and NUL bytes before nlohmann's parser sees it; encoding checks the
 * value tree before it is dumped. The typed readers know nothing of where their value sits, so
 * their errors leave with an empty path, which the callers fill in with Error::under.
 */
#include "platform/core/JsonValue.h"

#include "platform/core/Diagnostics.h"

#include <charconv>
#include <cmath>

namespace ornivel::json {

namespace {

Error mismatch(const char* expected, const Value& found)
{
    return {{}, QStringLiteral("expected %1, found %2").arg(QLatin1String(expected), kindName(found))};
}

template <typename F>
QString shortest(F value)
{
    // The plain to_chars overload picks the shortest text that reads back to the same value of
    // type F, in plain or exponent notation: 0.7f gives "0.7", 1e22 gives "1e+22". It ignores the
    // locale.
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return {};
    return QString::fromLatin1(buffer, end - buffer);
}

// The parser's message without the stretch of text it quotes ("last read: '...'"): texts from
// outside never reach the console through an error.
QString parserMessage(const char* what)
{
    std::string message(what);
    const auto quoted = message.find("; last read: '");
    if (quoted != std::string::npos) {
        // Searched from the end, because the quoted text may itself contain this phrase. "invalid
        // literal; last read: 'tru'; expected '}'" becomes "invalid literal; expected '}'"; with
        // no such phrase, everything from the quote on is dropped.
        const auto expected = message.rfind("'; expected ");
        message = message.substr(0, quoted) + (expected != std::string::npos && expected > quoted ? message.substr(expected + 1) : "");
    }
    return QString::fromStdString(message);
}

Error tooDeep()
{
    return {{}, QStringLiteral("nested deeper than %1 levels").arg(maxDepth)};
}

// The first value that cannot be written, depth first: a number that is not finite, or a list
// or object below maxDepth.
std::optional<Error> unwritable(const Value& value, int depth = 1)
{
    if (value.is_number_float()) {
        if (std::isfinite(value.get<double>())) return std::nullopt;
        return Error{{}, QStringLiteral("number is not finite")};
    }
    if (!value.is_structured()) return std::nullopt;
    // Tested before going down, so the recursion itself stays bounded. The top value has depth 1,
    // the same count tooDeepAt uses, and an empty list counts as a level too.
    if (depth > maxDepth) return tooDeep();
    if (value.is_array()) {
        for (std::size_t i = 0; i < value.size(); ++i) {
            // The path grows as the calls return: a NaN in {"a": [1, NaN]} starts with an empty
            // path, becomes "[1]" here and "a[1]" in the object above.
            if (auto inner = unwritable(value[i], depth + 1)) return inner->under(static_cast<qsizetype>(i));
        }
    } else {
        for (const auto& [key, member] : value.items()) {
            if (auto inner = unwritable(member, depth + 1)) return inner->under(QString::fromStdString(key));
        }
    }
    return std::nullopt;
}

// Where lists and objects first nest deeper than maxDepth, outside strings; the parser itself
// needs no stack, but every reader that walks the result does.
std::optional<qsizetype> tooDeepAt(const QByteArray& text)
{
    int depth = 0;
    bool inString = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            // Unmatched closers can take the depth below zero; the parser rejects such text at the
            // first of them.
            --depth;
        }
    }
    return std::nullopt;
}

} // namespace

namespace detail {

Error outOfRange()
{
    return {{}, QStringLiteral("integer out of range")};
}

Result<qint64, Error> readSigned(const Value& value)
{
    // This case must come first: is_number_integer is true for unsigned values as well, and
    // reading one above the signed maximum that way would wrap to a negative number.
    if (value.is_number_unsigned()) {
        const auto u = value.get<std::uint64_t>();
        if (u > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            return Result<qint64, Error>::failure(outOfRange());
        return Result<qint64, Error>::success(static_cast<qint64>(u));
    }
    if (value.is_number_integer()) return Result<qint64, Error>::success(value.get<std::int64_t>());
    if (value.is_number_float()) {
        const double d = value.get<double>();
        // A whole float such as 7.0 passes as 7, while 1.5 is a mismatch. Infinity equals its own
        // truncation, so it needs the separate finite test.
        if (!std::isfinite(d) || std::trunc(d) != d) return Result<qint64, Error>::failure(mismatch("an integer", value));
        // 2^63 is exact as a double; every integral double below it fits.
        if (d < -9223372036854775808.0 || d >= 9223372036854775808.0)
            return Result<qint64, Error>::failure(outOfRange());
        return Result<qint64, Error>::success(static_cast<qint64>(d));
    }
    return Result<qint64, Error>::failure(mismatch("an integer", value));
}

Result<quint64, Error> readUnsigned(const Value& value)
{
    if (value.is_number_unsigned()) return Result<quint64, Error>::success(value.get<std::uint64_t>());
    if (value.is_number_integer()) {
        const auto i = value.get<std::int64_t>();
        // Only a signed value can be negative; it has the right type, so the error speaks of range
        // and not of a mismatch.
        if (i < 0) return Result<quint64, Error>::failure(outOfRange());
        return Result<quint64, Error>::success(static_cast<quint64>(i));
    }
    if (value.is_number_float()) {
        const double d = value.get<double>();
        if (!std::isfinite(d) || std::trunc(d) != d) return Result<quint64, Error>::failure(mismatch("an integer", value));
        // The bound is 2^64, which a double holds exactly. The cast below is undefined outside the
        // range, so the test must precede it.
        if (d < 0 || d >= 18446744073709551616.0) return Result<quint64, Error>::failure(outOfRange());
        return Result<quint64, Error>::success(static_cast<quint64>(d));
    }
    return Result<quint64, Error>::failure(mismatch("an integer", value));
}

} // namespace detail

QString kindName(const Value& value)
{
    switch (value.type()) {
    case Value::value_t::null: return QStringLiteral("null");
    case Value::value_t::boolean: return QStringLiteral("a truth value");
    case Value::value_t::number_integer:
    case Value::value_t::number_unsigned: return QStringLiteral("an integer");
    case Value::value_t::number_float: {
        const double d = value.get<double>();
        // A whole float is not called an integer: 2.0 is "a number", 2.5 "a fraction". NaN and
        // infinity also end up as fractions.
        return std::isfinite(d) && std::trunc(d) == d ? QStringLiteral("a number") : QStringLiteral("a fraction");
    }
    case Value::value_t::string: return QStringLiteral("a text");
    case Value::value_t::array: return QStringLiteral("a list");
    case Value::value_t::object: return QStringLiteral("an object");
    case Value::value_t::binary: return QStringLiteral("binary data");
    case Value::value_t::discarded: break;
    }
    return QStringLiteral("nothing");
}

Result<bool, Error> readBool(const Value& value)
{
    if (!value.is_boolean()) return Result<bool, Error>::failure(mismatch("a truth value", value));
    return Result<bool, Error>::success(value.get<bool>());
}

Result<double, Error> readDouble(const Value& value)
{
    // Integers are accepted too; above 2^53 they may be rounded to the nearest double.
    if (!value.is_number()) return Result<double, Error>::failure(mismatch("a number", value));
    return Result<double, Error>::success(value.get<double>());
}

Result<float, Error> readFloat(const Value& value)
{
    auto wide = readDouble(value);
    if (!wide) return Result<float, Error>::failure(std::move(wide).error());
    const double d = wide.value();
    // Narrowing a finite double beyond the float range is undefined, so 1e39 fails here. Digits a
    // float cannot hold are rounded without an error.
    if (std::isfinite(d) && std::abs(d) > std::numeric_limits<float>::max())
        return Result<float, Error>::failure({{}, QStringLiteral("number out of range")});
    return Result<float, Error>::success(static_cast<float>(d));
}

Result<QString, Error> readString(const Value& value)
{
    if (!value.is_string()) return Result<QString, Error>::failure(mismatch("a text", value));
    return Result<QString, Error>::success(QString::fromStdString(value.get_ref<const std::string&>()));
}

// Goes through the float's shortest text instead of widening it: 0.7f widened is about
// 0.699999988, but its text "0.7" reads back as the double 0.7, which is then written as 0.7.
double exactDouble(float value)
{
    if (!std::isfinite(value)) return value;
    char buffer[64];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    double result = value;
    if (ec == std::errc()) std::from_chars(buffer, end, result);
    return result;
}

QString shortestText(double value)
{
    return shortest(value);
}

QString shortestText(float value)
{
    return shortest(value);
}

Result<Value, Error> parse(const QByteArray& text)
{
    // Runs before parsing, so text nested too deep is refused before a value tree is built from
    // it. Byte positions in the messages count from 1.
    if (const auto at = tooDeepAt(text))
        return Result<Value, Error>::failure(
            {{}, QStringLiteral("not JSON: %1 at byte %2").arg(tooDeep().message).arg(*at + 1)});
    // The parser takes a NUL byte for the end of the text, so "123\0..." would read as 123. JSON
    // has no place for one, not even inside a string.
    if (const qsizetype at = text.indexOf('\0'); at >= 0)
        return Result<Value, Error>::failure({{}, QStringLiteral("not JSON: a NUL byte at byte %1").arg(at + 1)});
    // The library reports failures by throwing; they are turned into a Result here.
    try {
        return Result<Value, Error>::success(Value::parse(text.begin(), text.end()));
    } catch (const Value::exception& error) {
        // Not only syntax: a number too large for a double is an out_of_range error.
        return Result<Value, Error>::failure({{}, QStringLiteral("not JSON: ") + parserMessage(error.what())});
    }
}

std::optional<Value> objectFromText(const QString& text)
{
    const auto parsed = parse(text.toUtf8());
    if (!parsed) {
        Diagnostics::log(QStringLiteral("toJSONDictionary()"), parsed.error().message);
        return std::nullopt;
    }
    // Valid JSON of another kind, such as a list, gives nothing and is not logged, unlike text
    // that does not parse.
    if (!parsed.value().is_object()) return std::nullopt;
    return parsed.value();
}

Result<QByteArray, Error> encode(const Value& value)
{
    // Must come before dump, which would write a number that is not finite as null without an
    // error, and which recurses through the nesting.
    if (auto error = unwritable(value)) return Result<QByteArray, Error>::failure(*error);
    const std::string text = value.dump(-1, ' ', false, Value::error_handler_t::replace);
    return Result<QByteArray, Error>::success(QByteArray::fromStdString(text));
}

} // namespace ornivel::json
