#pragma once

#include "platform/core/Result.h"
#include "platform/objectstore/ObjectQuery.h"
#include "platform/objectstore/ObjectRow.h"
#include "platform/objectstore/ObjectSchema.h"
#include "platform/objectstore/StoredObject.h"

#include <QList>

#include <functional>
#include <optional>

struct sqlite3;

namespace ornivel {

// The changes of one write transaction (see ObjectStore::write). The first failed change fails
// the transaction: every later change is skipped and gives that same error, and nothing of the
// transaction reaches the file. Reads inside the transaction see its own changes.
class WriteTransaction {
public:
    WriteTransaction(const WriteTransaction&) = delete;
    WriteTransaction& operator=(const WriteTransaction&) = delete;

    // Adds a new object; fails when another object already has its primary key.
    Outcome<> add(const ObjectSchema& schema, const ObjectRow& row);
    // Adds the object, or updates the stored object with its primary key in place.
    Outcome<> addOrUpdate(const ObjectSchema& schema, const ObjectRow& row);
    // Deletes the object with that primary key; true when there was one.
    Result<bool> remove(const ObjectSchema& schema, const PropertyValue& key);
    // Deletes every object the query selects (all objects of the class for an empty query) and
    // gives how many there were.
    Result<qint64> removeAll(const ObjectSchema& schema, const ObjectQuery& query = {});

    Result<QList<ObjectRow>> objects(const ObjectSchema& schema, const ObjectQuery& query = {}) const;
    Result<std::optional<ObjectRow>> find(const ObjectSchema& schema, const PropertyValue& key) const;

    template <StoredObject T>
    Outcome<> add(const T& object) { return add(T::schema(), object.toRow()); }
    template <StoredObject T>
    Outcome<> addOrUpdate(const T& object) { return addOrUpdate(T::schema(), object.toRow()); }
    template <StoredObject T>
    Result<bool> remove(const PropertyValue& key) { return remove(T::schema(), key); }
    template <StoredObject T>
    Result<qint64> removeAll(const ObjectQuery& query = {}) { return removeAll(T::schema(), query); }

    // Gives up: the transaction is rolled back and the write reports this error.
    void fail(PlatformError error);
    bool failed() const { return m_error.has_value(); }

    // Runs block inside BEGIN IMMEDIATE ... COMMIT on db; rolls back when the block or the commit
    // fails. classes are the only schemas the block may use.
    static Outcome<> run(sqlite3* db, const QList<ObjectSchema>& classes,
                         const std::function<void(WriteTransaction&)>& block);

private:
    WriteTransaction(sqlite3* db, const QList<ObjectSchema>& classes) : m_db(db), m_classes(classes) {}

    // Records a failure of a change, so that the transaction ends in a rollback.
    template <typename T>
    Result<T> record(Result<T> result)
    {
        if (result.isFailure() && !m_error) m_error = result.error();
        return result;
    }
    std::optional<PlatformError> check(const ObjectSchema& schema) const;

    sqlite3* m_db;
    const QList<ObjectSchema>& m_classes;
    std::optional<PlatformError> m_error;
};

} // namespace ornivel
