/*
 * Turns JSON members and QVariant defaults into one stored byte form and reads typed values back
 * out of it. The two factories choose a text form by the input's type and give nothing where there
 * is none. The readers parse the bytes afresh on each call, and integerValue and boolValue fall
 * back on numberValue, so a change to its parsing reaches all three. Each reader turns a static
 * value away first, which keeps "no value" apart from a value that is empty text.
 */
#include "platform/remoteconfig/RemoteConfigValue.h"

#include "platform/core/Json.h"

#include <QDateTime>
#include <QVariantList>
#include <QVariantMap>

#include <cmath>
#include <limits>

namespace ornivel {

namespace {

QByteArray booleanText(bool value)
{
    return value ? QByteArrayLiteral("true") : QByteArrayLiteral("false");
}

// A default list or map as JSON; nothing when it holds a value JSON has no form for.
std::optional<json::Value> variantToJson(const QVariant& value)
{
    // The switch goes by the exact type id and tries no conversion, so a QStringList or an
    // unsigned integer ends in the default case and gives nothing.
    switch (value.typeId()) {
    case QMetaType::Bool: return json::Value(value.toBool());
    case QMetaType::Int:
    case QMetaType::LongLong: return json::Value(static_cast<std::int64_t>(value.toLongLong()));
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (!std::isfinite(number)) return std::nullopt;
        return json::Value(number);
    }
    case QMetaType::QString: return json::Value(value.toString().toStdString());
    // JSON strings must be text, and raw bytes need not be valid UTF-8. A byte array that stands
    // alone is kept raw by fromVariant instead.
    case QMetaType::QByteArray: return json::Value(value.toByteArray().toBase64().toStdString());
    // Moving to UTC first gives one moment the same text in every time zone: 12:30:15.250 at
    // +02:00 ends as 10:30:15Z. Qt::ISODate leaves the milliseconds out.
    case QMetaType::QDateTime: return json::Value(value.toDateTime().toUTC().toString(Qt::ISODate).toStdString());
    case QMetaType::QVariantList: {
        json::Value list = json::Value::array();
        for (const QVariant& element : value.toList()) {
            auto converted = variantToJson(element);
            // One element without a JSON form ends the whole conversion, at any depth, so a
            // default is not stored with gaps.
            if (!converted) return std::nullopt;
            list.push_back(std::move(*converted));
        }
        return list;
    }
    case QMetaType::QVariantMap: {
        json::Value object = json::Value::object();
        const QVariantMap map = value.toMap();
        for (auto it = map.begin(); it != map.end(); ++it) {
            auto converted = variantToJson(it.value());
            if (!converted) return std::nullopt;
            object[it.key().toStdString()] = std::move(*converted);
        }
        return object;
    }
    default: return std::nullopt;
    }
}

} // namespace

std::optional<RemoteConfigValue> RemoteConfigValue::fromJson(const json::Value& value, Source source)
{
    switch (value.type()) {
    case json::Value::value_t::string:
        return RemoteConfigValue(QByteArray::fromStdString(value.get<std::string>()), source);
    case json::Value::value_t::boolean: return RemoteConfigValue(booleanText(value.get<bool>()), source);
    case json::Value::value_t::number_integer:
        return RemoteConfigValue(QByteArray::number(static_cast<qint64>(value.get<std::int64_t>())), source);
    // Kept apart from the signed case because a cast to qint64 would turn large values negative.
    // 18446744073709551615 is stored with all its digits, though integerValue later clamps it to
    // 9223372036854775807.
    case json::Value::value_t::number_unsigned:
        return RemoteConfigValue(QByteArray::number(static_cast<quint64>(value.get<std::uint64_t>())), source);
    case json::Value::value_t::number_float:
        return RemoteConfigValue(json::shortestText(value.get<double>()).toUtf8(), source);
    case json::Value::value_t::array:
    case json::Value::value_t::object: {
        auto text = json::encode(value);
        if (!text) return std::nullopt;
        return RemoteConfigValue(std::move(text).value(), source);
    }
    default: return std::nullopt; // null, binary, discarded
    }
}

std::optional<RemoteConfigValue> RemoteConfigValue::fromVariant(const QVariant& value, Source source)
{
    switch (value.typeId()) {
    case QMetaType::QString: return RemoteConfigValue(value.toString().toUtf8(), source);
    case QMetaType::QByteArray: return RemoteConfigValue(value.toByteArray(), source);
    case QMetaType::Bool: return RemoteConfigValue(booleanText(value.toBool()), source);
    case QMetaType::Int:
    case QMetaType::LongLong: return RemoteConfigValue(QByteArray::number(value.toLongLong()), source);
    case QMetaType::Double: {
        const double number = value.toDouble();
        if (!std::isfinite(number)) return std::nullopt;
        return RemoteConfigValue(json::shortestText(number).toUtf8(), source);
    }
    case QMetaType::QDateTime:
        return RemoteConfigValue(value.toDateTime().toUTC().toString(Qt::ISODate).toUtf8(), source);
    case QMetaType::QVariantList:
    case QMetaType::QVariantMap: {
        // Only containers go through JSON; the scalar cases above write their text directly, so a
        // lone string gets no quotes.
        auto converted = variantToJson(value);
        if (!converted) return std::nullopt;
        auto text = json::encode(*converted);
        if (!text) return std::nullopt;
        return RemoteConfigValue(std::move(text).value(), source);
    }
    default: return std::nullopt;
    }
}

std::optional<QString> RemoteConfigValue::stringValue() const
{
    if (isStatic()) return std::nullopt;
    return QString::fromUtf8(m_data);
}

std::optional<double> RemoteConfigValue::numberValue() const
{
    if (isStatic()) return std::nullopt;
    bool ok = false;
    const double number = QString::fromUtf8(m_data).trimmed().toDouble(&ok);
    if (!ok) return std::nullopt;
    return number;
}

std::optional<qint64> RemoteConfigValue::integerValue() const
{
    if (isStatic()) return std::nullopt;
    const QString text = QString::fromUtf8(m_data).trimmed();
    bool ok = false;
    // Tried before the double, which is exact only up to 2^53: "9007199254740993" would come back
    // one less. Texts such as "3.7" or "1e3" fail here and go on to numberValue.
    const qint64 exact = text.toLongLong(&ok, 10);
    if (ok) return exact;
    const std::optional<double> number = numberValue();
    if (!number || !std::isfinite(*number)) return std::nullopt;
    // 2^63 is exact as a double; everything at or past it is clamped.
    constexpr double limit = 9223372036854775808.0;
    // Casting a double outside the range of qint64 is undefined, so both ends are settled before
    // the cast: "1e30" gives 9223372036854775807.
    if (*number >= limit) return std::numeric_limits<qint64>::max();
    if (*number <= -limit) return std::numeric_limits<qint64>::min();
    // By now the value is finite and in range; "-2.9" gives -2.
    return static_cast<qint64>(std::trunc(*number));
}

std::optional<bool> RemoteConfigValue::boolValue() const
{
    if (isStatic()) return std::nullopt;
    const QString text = QString::fromUtf8(m_data).trimmed().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("yes") || text == QLatin1String("y")
        || text == QLatin1String("on"))
        return true;
    if (text == QLatin1String("false") || text == QLatin1String("no") || text == QLatin1String("n")
        || text == QLatin1String("off"))
        return false;
    // Any other text counts by its number: "2" and "-0.5" read true, "0.0" reads false. Empty text
    // is no number and gives nothing.
    const std::optional<double> number = numberValue();
    if (!number || std::isnan(*number)) return std::nullopt;
    return *number != 0.0;
}

} // namespace ornivel
