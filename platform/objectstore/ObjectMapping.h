#pragma once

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
//       .property(QStringLiteral("name"), &Thing::name);
template <typename T>
class ObjectMapping {
public:
    explicit ObjectMapping(QString className) : m_className(std::move(className)), m_schema(m_className, {}) {}

    template <typename M>
    ObjectMapping&& property(const QString& name, M T::*member) && { add(name, member, false); return std::move(*this); }
    template <typename M>
    ObjectMapping&& primaryKey(const QString& name, M T::*member) && { add(name, member, true); return std::move(*this); }

    const ObjectSchema& schema() const { return m_schema; }

    ObjectRow toRow(const T& object) const
    {
        ObjectRow row;
        row.reserve(m_accessors.size());
        for (const Accessor& accessor : m_accessors) accessor.write(object, row);
        return row;
    }

    T fromRow(const ObjectRow& row) const
    {
        T object{};
        for (const Accessor& accessor : m_accessors) accessor.read(object, row);
        return object;
    }

private:
    struct Accessor {
        std::function<void(const T&, ObjectRow&)> write;
        std::function<void(T&, const ObjectRow&)> read;
    };

    template <typename M>
    void add(const QString& name, M T::*member, bool isKey)
    {
        using Kind = detail::MemberKind<M>;
        m_properties.append(PropertySchema{name, Kind::type, Kind::optional, isKey});
        m_accessors.append(Accessor{
            [name, member](const T& object, ObjectRow& row) { row.set(name, object.*member); },
            [name, member](T& object, const ObjectRow& row) {
                if constexpr (Kind::optional)
                    object.*member = row.get<typename Kind::Value>(name);
                else
                    object.*member = row.get<typename Kind::Value>(name).value_or(M{});
            },
        });
        m_schema = ObjectSchema(m_className, m_properties);
    }

    QString m_className;
    QList<PropertySchema> m_properties;
    QList<Accessor> m_accessors;
    ObjectSchema m_schema;
};

} // namespace ornivel
