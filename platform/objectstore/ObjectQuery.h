#pragma once

#include "platform/objectstore/PropertyValue.h"

#include <QList>
#include <QString>

#include <optional>

namespace ornivel {

// Which objects of a class to take and in what order. Conditions are equalities joined by AND;
// an absent value matches objects whose property holds no value. Property names are checked
// against the class, and values are always bound, never written into SQL. Without a sort the
// objects come in stored order; with one, objects that tie keep their stored order.
class ObjectQuery {
public:
    struct Condition {
        QString property;
        PropertyValue value;
        bool operator==(const Condition&) const = default;
    };
    struct Sort {
        QString property;
        bool ascending = true;
        bool operator==(const Sort&) const = default;
    };

    ObjectQuery& where(QString property, PropertyValue value)
    {
        m_conditions.append({std::move(property), std::move(value)});
        return *this;
    }
    ObjectQuery& sorted(QString property, bool ascending)
    {
        m_sort = Sort{std::move(property), ascending};
        return *this;
    }

    const QList<Condition>& conditions() const { return m_conditions; }
    const std::optional<Sort>& sort() const { return m_sort; }

    bool operator==(const ObjectQuery&) const = default;

private:
    QList<Condition> m_conditions;
    std::optional<Sort> m_sort;
};

} // namespace ornivel
