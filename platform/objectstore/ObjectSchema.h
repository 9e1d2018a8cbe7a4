#pragma once

#include "platform/core/Result.h"
#include "platform/objectstore/PropertySchema.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ornivel {

// A stored class: its name (also its table's), its persisted properties in declaration order and
// the indexes its lookups and sorts need (each a list of property names). Objects of a class keep
// the order in which they were added (their "stored order").
class ObjectSchema {
public:
    using Index = QStringList;

    ObjectSchema() = default;
    ObjectSchema(QString className, QList<PropertySchema> properties, QList<Index> indexes = {});

    const QString& className() const { return m_className; }
    const QList<PropertySchema>& properties() const { return m_properties; }
    // The property names in declaration order: rows read from the store share this one list.
    const QStringList& propertyNames() const { return m_names; }
    const QList<Index>& indexes() const { return m_indexes; }
    // The SQL name of an index: the class name and its properties, joined by "_".
    QString indexName(const Index& index) const;

    // The property of that name, or nothing; the names of a class are the only column names
    // that ever reach SQL.
    const PropertySchema* property(const QString& name) const;
    // Index of the property in properties(), or -1.
    int indexOf(const QString& name) const;
    const PropertySchema* primaryKey() const;

    // Checks what SQL relies on: names are plain identifiers, unique, none reserved; at most one
    // primary key, of a key type and not optional; indexes name properties that are not lists.
    Outcome<> validate() const;

    // Name of the hidden column that keeps the stored order.
    static QString orderColumn() { return QStringLiteral("_order"); }

    bool operator==(const ObjectSchema& other) const
    {
        return m_className == other.m_className && m_properties == other.m_properties && m_indexes == other.m_indexes;
    }

private:
    QString m_className;
    QList<PropertySchema> m_properties;
    QList<Index> m_indexes;
    QStringList m_names;
};

} // namespace ornivel
