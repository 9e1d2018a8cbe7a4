#pragma once

#include "platform/core/Result.h"
#include "platform/objectstore/ObjectQuery.h"
#include "platform/objectstore/ObjectRow.h"
#include "platform/objectstore/ObjectSchema.h"
#include "platform/objectstore/StoredObject.h"

#include <QJsonArray>
#include <QList>

#include <optional>

namespace ornivel {

class WriteTransaction;

// The changes of one write as values, so that a write that cannot be made now can be kept and
// made later, and reads meanwhile can be shown what it will change. Schemas are held by
// reference: they are the classes' own, which outlive every batch.
class WriteBatch {
public:
    template <StoredObject T>
    WriteBatch& add(const T& object) { return change(Kind::add, T::schema(), object.toRow()); }
    template <StoredObject T>
    WriteBatch& addOrUpdate(const T& object) { return change(Kind::addOrUpdate, T::schema(), object.toRow()); }
    // Deletes the object with that primary key, if there is one.
    template <StoredObject T>
    WriteBatch& remove(const PropertyValue& key)
    {
        Change removal{Kind::remove, &T::schema(), {}, {}, key};
        m_changes.append(std::move(removal));
        return *this;
    }
    // Deletes every object the query's conditions select (all of the class for an empty query).
    template <StoredObject T>
    WriteBatch& removeAll(const ObjectQuery& query = {})
    {
        Change removal{Kind::removeAll, &T::schema(), {}, query, {}};
        m_changes.append(std::move(removal));
        return *this;
    }

    bool isEmpty() const { return m_changes.isEmpty(); }
    qsizetype size() const { return m_changes.size(); }
    bool touches(const ObjectSchema& schema) const;

    // Makes the changes in order inside the transaction; the first that fails fails it.
    void applyTo(WriteTransaction& transaction) const;
    // Makes the changes of the schema's class to its objects as read, in stored order: what a
    // read will give once the batch is written.
    void applyTo(const ObjectSchema& schema, QList<ObjectRow>& storedOrder) const;

    // The changes as data (class names, property names and values; never SQL), and back: a
    // batch read back names only classes of the list, whose schemas it then holds by reference,
    // so the list must outlive it. Nothing when the data is not a batch of those classes.
    QJsonArray toJson() const;
    static std::optional<WriteBatch> fromJson(const QJsonArray& data, const QList<ObjectSchema>& classes);

    enum class Kind { add, addOrUpdate, remove, removeAll };
    struct Change {
        Kind kind;
        const ObjectSchema* schema;
        ObjectRow row;      // add, addOrUpdate
        ObjectQuery query;  // removeAll: its conditions
        PropertyValue key;  // remove
    };
    const QList<Change>& changes() const { return m_changes; }

private:

    WriteBatch& change(Kind kind, const ObjectSchema& schema, ObjectRow row)
    {
        m_changes.append(Change{kind, &schema, std::move(row), {}, {}});
        return *this;
    }

    QList<Change> m_changes;
};

} // namespace ornivel
