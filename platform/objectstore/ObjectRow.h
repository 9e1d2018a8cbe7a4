#pragma once

#include "platform/objectstore/PropertyValue.h"

#include <QList>
#include <QString>

#include <optional>
#include <utility>

namespace ornivel {

// The values of one object, by property name. A property that was never set reads as absent.
// The typed readers give nothing when the value is absent or of another kind. Rows hold a dozen
// properties at most, so they are a flat list: one allocation per row, looked up in order.
class ObjectRow {
public:
    void set(const QString& property, PropertyValue value);

    template <typename T>
    void set(const QString& property, const std::optional<T>& value)
    {
        if (value)
            set(property, PropertyValue(*value));
        else
            set(property, PropertyValue());
    }

    void reserve(qsizetype count) { m_values.reserve(count); }

    const PropertyValue& value(const QString& property) const;
    bool has(const QString& property) const { return find(property) != nullptr; }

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
        if (const PropertyValue* v = find(property)) {
            if (const T* typed = std::get_if<T>(v)) return *typed;
        }
        return std::nullopt;
    }

    // Equal when both hold the same properties with the same values, in any order.
    bool operator==(const ObjectRow& other) const;

private:
    const PropertyValue* find(const QString& property) const;

    QList<std::pair<QString, PropertyValue>> m_values;
};

} // namespace ornivel
