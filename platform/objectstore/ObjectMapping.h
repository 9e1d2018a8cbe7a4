#pragma once

#include "platform/objectstore/ColumnReader.h"
#include "platform/objectstore/ObjectRow.h"
#include "platform/objectstore/ObjectSchema.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

namespace ornivel {

namespace detail {
template <typename M>
struct PropertyKind;
template <> struct PropertyKind<qint64> { static constexpr PropertyType type = PropertyType::Integer; };
template <> struct PropertyKind<bool> { static constexpr PropertyType type = PropertyType::Boolean; };
template <> struct PropertyKind<QString> { static constexpr PropertyType type = PropertyType::Text; };
template <> struct PropertyKind<QDateTime> { static constexpr PropertyType type = PropertyType::Date; };
template <> struct PropertyKind<QUuid> { static constexpr PropertyType type = PropertyType::Uuid; };
template <> struct PropertyKind<TextList> { static constexpr PropertyType type = PropertyType::TextList; };

template <typename M>
struct MemberKind : PropertyKind<M> {
    using Value = M;
    static constexpr bool optional = false;
};
template <typename M>
struct MemberKind<std::optional<M>> : PropertyKind<M> {
    using Value = M;
    static constexpr bool optional = true;
};
} // namespace detail

// Ties the members of a plain struct to the properties of one stored class, so that the schema
// and both conversions come from one list. A member of type std::optional<...> is an optional
// property; a required member reads as its default value when the stored value is absent.
//
//   static const auto mapping = ObjectMapping<Thing>(QStringLiteral("Thing"))
//       .primaryKey(QStringLiteral("id"), &Thing::id)
//       .property(QStringLiteral("name"), &Thing::name)
//       .index({QStringLiteral("name")});
template <typename T>
class ObjectMapping {
public:
    explicit ObjectMapping(QString className) : m_className(std::move(className)), m_schema(m_className, {}) {}

    template <typename M>
    ObjectMapping&& property(const QString& name, M T::*member) && { add(name, member, false); return std::move(*this); }
    template <typename M>
    ObjectMapping&& primaryKey(const QString& name, M T::*member) && { add(name, member, true); return std::move(*this); }

    // An index over these properties, in this order, for the lookups and sorts that use them.
    ObjectMapping&& index(ObjectSchema::Index properties) &&
    {
        m_indexes.append(std::move(properties));
        m_schema = ObjectSchema(m_className, m_properties, m_indexes);
        return std::move(*this);
    }

    const ObjectSchema& schema() const { return m_schema; }

    ObjectRow toRow(const T& object) const
    {
        QList<PropertyValue> values;
        values.reserve(m_accessors.size());
        for (const Accessor& accessor : m_accessors) values.append(accessor.write(object));
        return ObjectRow(m_schema.propertyNames(), std::move(values));
    }

    T fromRow(const ObjectRow& row) const
    {
        T object{};
        // Rows the store read are laid out in schema order: read them by position.
        const bool laidOut = row.names().isSharedWith(m_schema.propertyNames());
        for (qsizetype i = 0; i < m_accessors.size(); ++i) {
            const Accessor& accessor = m_accessors[i];
            accessor.read(object, laidOut ? &row.valueAt(i) : findIn(row, accessor.name));
        }
        return object;
    }

    // The object of the row a read is on, its columns in property order.
    T fromColumns(const ColumnReader& columns) const
    {
        T object{};
        for (qsizetype i = 0; i < m_accessors.size(); ++i) m_accessors[i].readColumn(object, columns, int(i));
        return object;
    }

private:
    struct Accessor {
        QString name;
        std::function<PropertyValue(const T&)> write;
        std::function<void(T&, const PropertyValue*)> read;
        std::function<void(T&, const ColumnReader&, int)> readColumn;
    };

    static const PropertyValue* findIn(const ObjectRow& row, const QString& name)
    {
        return row.has(name) ? &row.value(name) : nullptr;
    }

    template <typename M>
    void add(const QString& name, M T::*member, bool isKey)
    {
        using Kind = detail::MemberKind<M>;
        m_properties.append(PropertySchema{name, Kind::type, Kind::optional, isKey});
        m_accessors.append(Accessor{
            name,
            [member](const T& object) -> PropertyValue {
                if constexpr (Kind::optional)
                    return object.*member ? PropertyValue(*(object.*member)) : PropertyValue();
                else
                    return PropertyValue(object.*member);
            },
            [member](T& object, const PropertyValue* value) {
                const auto* typed = value ? std::get_if<typename Kind::Value>(value) : nullptr;
                if (typed)
                    object.*member = *typed;
                else
                    object.*member = M{};
            },
            [member](T& object, const ColumnReader& columns, int column) {
                if (columns.isNull(column))
                    object.*member = M{};
                else
                    object.*member = columns.get<typename Kind::Value>(column);
            },
        });
        m_schema = ObjectSchema(m_className, m_properties, m_indexes);
    }

    QString m_className;
    QList<PropertySchema> m_properties;
    QList<ObjectSchema::Index> m_indexes;
    QList<Accessor> m_accessors;
    ObjectSchema m_schema;
};

} // namespace ornivel
