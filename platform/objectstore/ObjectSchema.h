#pragma once

#include "platform/core/Result.h"
#include "platform/objectstore/PropertySchema.h"

#include <QList>
#include <QString>

#include <optional>

namespace ornivel {

// A stored class: its name (also its table's) and its persisted properties in declaration order.
// Objects of a class keep the order in which they were added (their "stored order").
class ObjectSchema {
public:
    ObjectSchema() = default;
    ObjectSchema(QString className, QList<PropertySchema> properties);

    const QString& className() const { return m_className; }
    const QList<PropertySchema>& properties() const { return m_properties; }

    // The property of that name, or nothing; the names of a class are the only column names
    // that ever reach SQL.
    const PropertySchema* property(const QString& name) const;
    // Index of the property in properties(), or -1.
    int indexOf(const QString& name) const;
    const PropertySchema* primaryKey() const;

    // Checks what SQL relies on: names are plain identifiers, unique, none reserved; at most one
    // primary key, of a key type and not optional.
    Outcome<> validate() const;

    // Name of the hidden column that keeps the stored order.
    static QString orderColumn() { return QStringLiteral("_order"); }

    bool operator==(const ObjectSchema&) const = default;

private:
    QString m_className;
    QList<PropertySchema> m_properties;
};

} // namespace ornivel
