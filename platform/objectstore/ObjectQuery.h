#pragma once

#include "platform/objectstore/PropertyValue.h"

#include <QList>
#include <QString>

#include <algorithm>
#include <optional>

namespace ornivel {

// Which objects of a class to take and in what order. Conditions are equalities joined by AND;
// an absent value matches objects whose property holds no value. Property names are checked
// against the class, and values are always bound, never written into SQL. Without a sort the
// objects come in stored order; with one, objects that tie keep their stored order unless the
// sort asks for them in its own direction.
class ObjectQuery {
public:
    struct Condition {
        QString property;
        PropertyValue value;
        bool operator==(const Condition&) const = default;
    };
    // How objects with equal sort keys come. A class that stores every change as a new object (so
    // that its stored order is the order of the latest writes) sorts its ties in the sort's own
    // direction: of two objects stamped in one instant, the one written later counts as later,
    // and a newest-first read gives it first.
    enum class Ties { storedOrder, sortDirection };
    struct Sort {
        QString property;
        bool ascending = true;
        Ties ties = Ties::storedOrder;
        bool operator==(const Sort&) const = default;
    };

    ObjectQuery& where(QString property, PropertyValue value)
    {
        m_conditions.append({std::move(property), std::move(value)});
        return *this;
    }
    ObjectQuery& sorted(QString property, bool ascending, Ties ties = Ties::storedOrder)
    {
        m_sort = Sort{std::move(property), ascending, ties};
        return *this;
    }
    // Only the objects from offset on, at most count of them, in the query's order: what a list
    // shows of a long history. With a descending sort whose ties keep stored order, a window can
    // part a run of ties; sort ties in the sort's direction to read windows that join up.
    struct Window {
        qint64 offset = 0;
        qint64 count = 0;
        bool operator==(const Window&) const = default;
    };
    ObjectQuery& windowed(qint64 offset, qint64 count)
    {
        m_window = Window{std::max<qint64>(0, offset), std::max<qint64>(0, count)};
        return *this;
    }

    // Only the objects that come after the object with this primary key in the query's order, none
    // when no object has it: a page read from the last row of the one before, which costs what
    // the first page does wherever it lies. For stored order, ascending sorts and sorts whose ties
    // follow the sort (whose order is strict), over a sort key that holds a value.
    ObjectQuery& after(PropertyValue primaryKey)
    {
        m_after = std::move(primaryKey);
        return *this;
    }

    const QList<Condition>& conditions() const { return m_conditions; }
    const std::optional<Sort>& sort() const { return m_sort; }
    const std::optional<Window>& window() const { return m_window; }
    const std::optional<PropertyValue>& cursor() const { return m_after; }

    bool operator==(const ObjectQuery&) const = default;

private:
    QList<Condition> m_conditions;
    std::optional<Sort> m_sort;
    std::optional<Window> m_window;
    std::optional<PropertyValue> m_after;
};

} // namespace ornivel
