#pragma once

#include "platform/core/JsonValue.h"

#include <QList>
#include <QString>

#include <optional>

namespace ornivel::json {

// One text part of a multipart form.
struct FormField {
    QString name;
    QString value;

    bool operator==(const FormField&) const = default;
};

// The text form of one member value: a text unchanged, an integer in decimal, any other
// number in its shortest form ("9.5", "0.7", and "7" for a whole value), a truth value as
// "1" or "0". Null gives none (the member is absent); a list or object gives its compact
// JSON text, though no record sends one. A number that is not finite gives none.
std::optional<QString> textForm(const Value& value);

// The text parts a record travels as: one per member of the encoded object, in key order,
// with absent (null) members left out. Fails when the value is not an object or holds a
// number that is not finite, the same cases in which encoding refuses it.
Result<QList<FormField>, Error> toFormFields(const Value& object);

template <Record T>
Result<QList<FormField>, Error> toFormFields(const T& record)
{
    return toFormFields(record.toJson());
}

} // namespace ornivel::json
