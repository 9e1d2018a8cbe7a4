#pragma once

#include "platform/objectstore/PropertyValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>

namespace ornivel {

// The values of one object, by property name. A property that was never set reads as absent.
// The typed readers give nothing when the value is absent or of another kind. Names and values
// are two parallel lists: rows read from the store share their class's list of names, so a row
// costs one allocation for its values and none for its names, and valueAt() reads by position.
class ObjectRow {
public:
    ObjectRow() = default;
    // A row laid out as names (shared, not copied); values in the same order.
    ObjectRow(QStringList names, QList<PropertyValue> values) : m_names(std::move(names)), m_values(std::move(values)) {}

    void set(const QString& property, PropertyValue value);

    template <typename T>
    void set(const QString& property, const std::optional<T>& value)
    {
        if (value)
            set(property, PropertyValue(*value));
        else
            set(property, PropertyValue());
    }

    void reserve(qsizetype count)
    {
        m_names.reserve(count);
        m_values.reserve(count);
    }

    const PropertyValue& value(const QString& property) const;
    bool has(const QString& property) const { return find(property) != nullptr; }

    // The layout: names() is shared with the class's propertyNames() for rows the store read.
    const QStringList& names() const { return m_names; }
    const PropertyValue& valueAt(qsizetype index) const { return m_values[index]; }
    void setAt(qsizetype index, PropertyValue value) { m_values[index] = std::move(value); }
    // A copy whose values are its own (names stay shared), for rows kept beyond a read.
    ObjectRow detached() const
    {
        ObjectRow copy(*this);
        copy.m_values.detach();
        return copy;
    }

    std::optional<qint64> integer(const QString& property) const { return get<qint64>(property); }
    std::optional<bool> boolean(const QString& property) const { return get<bool>(property); }
    std::optional<QString> text(const QString& property) const { return get<QString>(property); }
    std::optional<QDateTime> date(const QString& property) const { return get<QDateTime>(property); }
    std::optional<QUuid> uuid(const QString& property) const { return get<QUuid>(property); }
    // An absent list reads as an empty one.
    TextList textList(const QString& property) const { return get<TextList>(property).value_or(TextList{}); }

    // The value when it is present and of kind T.
    template <typename T>
    std::optional<T> get(const QString& property) const
    {
        return typed<T>(find(property));
    }

    template <typename T>
    static std::optional<T> typed(const PropertyValue* v)
    {
        if (v) {
            if (const T* value = std::get_if<T>(v)) return *value;
        }
        return std::nullopt;
    }

    // Equal when both hold the same properties with the same values, in any order.
    bool operator==(const ObjectRow& other) const;

private:
    const PropertyValue* find(const QString& property) const;

    QStringList m_names;
    QList<PropertyValue> m_values;
};

} // namespace ornivel
