/*
 * Turns typed values into tagged JSON and back, so that the type written is the type read. Both
 * directions recurse through lists and maps, and every nested value carries its own tag. Decoding
 * runs through one helper that carries the depth; a failure anywhere inside fails the whole value,
 * and each level adds its step to the error's path on the way out. The check for numbers that are
 * not finite stands apart: toJson does not make it, so code that writes must ask isStorable first.
 */
#include "platform/defaults/DefaultsValue.h"

#include "platform/core/Json.h"

#include <array>
#include <cmath>

namespace ornivel {

namespace {

// Indexed by Type, so the order must follow the enum. decodeTagged spells the same names out
// again; a name changed here alone would write tags that it refuses to read.
constexpr std::array<const char*, 7> kTypeNames{"boolean", "integer", "number", "text", "data", "list", "map"};

using Decoded = Result<DefaultsValue, json::Error>;

Decoded decodeTagged(const json::Value& value, int depth);

// Lifts a typed read into a DefaultsValue. T picks the constructor and so the type kept: qint64
// gives an Integer, bool a Boolean. A failure gets "value" added to its path, since the payload
// sits under that key.
template <typename T>
Decoded wrap(Result<T, json::Error> result)
{
    if (!result) return Decoded::failure(std::move(result).error().under(QStringLiteral("value")));
    return Decoded::success(DefaultsValue(std::move(result).value()));
}

} // namespace

QString DefaultsValue::typeName(Type type)
{
    return QString::fromUtf8(kTypeNames[static_cast<std::size_t>(type)]);
}

// Searches nested lists and maps and stops at the first NaN or infinity; empty ones pass.
bool DefaultsValue::isStorable() const
{
    switch (type()) {
    case Type::Number:
        return std::isfinite(std::get<double>(m_value));
    case Type::List:
        for (const DefaultsValue& element : std::get<List>(m_value))
            if (!element.isStorable()) return false;
        return true;
    case Type::Map:
        for (const DefaultsValue& element : std::get<Map>(m_value))
            if (!element.isStorable()) return false;
        return true;
    default:
        return true;
    }
}

json::Value DefaultsValue::toJson() const
{
    json::Value payload;
    switch (type()) {
    case Type::Boolean:
        payload = std::get<bool>(m_value);
        break;
    case Type::Integer:
        payload = static_cast<std::int64_t>(std::get<qint64>(m_value));
        break;
    case Type::Number:
        payload = std::get<double>(m_value);
        break;
    case Type::Text:
        payload = std::get<QString>(m_value).toStdString();
        break;
    case Type::Data:
        payload = std::get<QByteArray>(m_value).toBase64().toStdString();
        break;
    case Type::List:
        // Made an array before the loop, so that an empty list is written as [] and not as null,
        // which decodeTagged refuses as missing. The map case does the same with an object.
        payload = json::Value::array();
        for (const DefaultsValue& element : std::get<List>(m_value)) payload.push_back(element.toJson());
        break;
    case Type::Map: {
        payload = json::Value::object();
        const Map& map = std::get<Map>(m_value);
        for (auto it = map.begin(); it != map.end(); ++it) payload[it.key().toStdString()] = it.value().toJson();
        break;
    }
    }
    return json::Value{{"type", kTypeNames[static_cast<std::size_t>(type())]}, {"value", payload}};
}

Decoded DefaultsValue::fromJson(const json::Value& value)
{
    return decodeTagged(value, 1);
}

namespace {

Decoded decodeTagged(const json::Value& value, int depth)
{
    // The outermost value has depth 1, so a number inside 63 nested lists is at depth 64 and
    // decodes, while one inside 64 lists is at 65 and fails. Checking on entry bounds the
    // recursion.
    if (depth > DefaultsValue::maxDepth)
        return Decoded::failure({{}, QStringLiteral("nested deeper than %1 levels").arg(DefaultsValue::maxDepth)});
    if (!value.is_object())
        return Decoded::failure({{}, QStringLiteral("expected a tagged value, found ") + json::kindName(value)});
    const auto tag = value.find("type");
    const auto payload = value.find("value");
    if (tag == value.end() || !tag->is_string()) return Decoded::failure({QStringLiteral("type"), QStringLiteral("missing")});
    if (payload == value.end() || payload->is_null())
        return Decoded::failure({QStringLiteral("value"), QStringLiteral("missing")});

    const std::string& name = tag->get_ref<const std::string&>();
    if (name == "boolean") return wrap(json::readBool(*payload));
    if (name == "integer") return wrap(json::fromValue<qint64>(*payload));
    if (name == "number") return wrap(json::readDouble(*payload));
    if (name == "text") return wrap(json::readString(*payload));
    if (name == "data") {
        auto text = json::readString(*payload);
        // The read has failed here, so wrap only passes the error on with its path; it never makes
        // a Text.
        if (!text) return wrap(std::move(text));
        // Characters beyond Latin-1 become '?', which base64 refuses.
        auto bytes = QByteArray::fromBase64Encoding(text.value().toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes)
            return Decoded::failure({QStringLiteral("value"), QStringLiteral("not base64")});
        return Decoded::success(DefaultsValue(std::move(*bytes)));
    }
    if (name == "list") {
        if (!payload->is_array())
            return Decoded::failure({QStringLiteral("value"), QStringLiteral("expected a list, found ") + json::kindName(*payload)});
        DefaultsValue::List list;
        for (std::size_t i = 0; i < payload->size(); ++i) {
            auto element = decodeTagged((*payload)[i], depth + 1);
            // The index goes on first, then "value": a missing tag in element 2 is reported under
            // value, 2, type.
            if (!element) return Decoded::failure(element.error().under(qsizetype(i)).under(QStringLiteral("value")));
            list.push_back(std::move(element).value());
        }
        return Decoded::success(DefaultsValue(std::move(list)));
    }
    if (name == "map") {
        if (!payload->is_object())
            return Decoded::failure({QStringLiteral("value"), QStringLiteral("expected a map, found ") + json::kindName(*payload)});
        DefaultsValue::Map map;
        for (auto it = payload->begin(); it != payload->end(); ++it) {
            const QString key = QString::fromStdString(it.key());
            auto element = decodeTagged(it.value(), depth + 1);
            if (!element) return Decoded::failure(element.error().under(key).under(QStringLiteral("value")));
            map.insert(key, std::move(element).value());
        }
        return Decoded::success(DefaultsValue(std::move(map)));
    }
    return Decoded::failure({QStringLiteral("type"), QStringLiteral("unknown type \"%1\"").arg(QString::fromStdString(name))});
}

} // namespace

} // namespace ornivel
