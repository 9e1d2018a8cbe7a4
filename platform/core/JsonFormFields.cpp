/*
 * Turns a JSON object into text form fields. The whole object is checked first, then its members
 * are converted one by one, and a member without a text form is left out.
 */
#include "platform/core/JsonFormFields.h"

#include <cmath>

namespace ornivel::json {

std::optional<QString> textForm(const Value& value)
{
    switch (value.type()) {
    case Value::value_t::string: return QString::fromStdString(value.get_ref<const std::string&>());
    case Value::value_t::boolean: return value.get<bool>() ? QStringLiteral("1") : QStringLiteral("0");
    // Signed and unsigned integers are read apart, so that values above the signed 64-bit maximum
    // keep their digits.
    case Value::value_t::number_unsigned: return QString::number(value.get<std::uint64_t>());
    case Value::value_t::number_integer: return QString::number(value.get<std::int64_t>());
    case Value::value_t::number_float: {
        const double d = value.get<double>();
        if (!std::isfinite(d)) return std::nullopt;
        return shortestText(d);
    }
    case Value::value_t::array:
    case Value::value_t::object: {
        auto text = encode(value);
        if (!text) return std::nullopt;
        return QString::fromUtf8(text.value());
    }
    default: return std::nullopt;
    }
}

Result<QList<FormField>, Error> toFormFields(const Value& object)
{
    using FieldsResult = Result<QList<FormField>, Error>;
    if (!object.is_object())
        return FieldsResult::failure({{}, QStringLiteral("expected an object, found ") + kindName(object)});
    // The encoded text is thrown away; only the check matters. Without it textForm would give
    // nothing for a number that is not finite, and the field would vanish instead of failing.
    if (auto encoded = encode(object); !encoded) return FieldsResult::failure(std::move(encoded).error());

    QList<FormField> fields;
    for (const auto& [key, member] : object.items()) {
        if (auto text = textForm(member)) fields.push_back({QString::fromStdString(key), *text});
    }
    return FieldsResult::success(std::move(fields));
}

} // namespace ornivel::json
