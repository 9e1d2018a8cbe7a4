/*
 * Runs a block of writes between BEGIN IMMEDIATE and COMMIT, and rolls back if the block leaves an
 * error behind. Writes go through check() first and hand their result to record(), and the error
 * kept in m_error decides the outcome in run(). Once an error is set, check() returns it to later
 * calls, so they do not reach the table.
 */
#include "platform/objectstore/WriteTransaction.h"

#include "platform/objectstore/ObjectStoreError.h"
#include "platform/objectstore/ObjectTable.h"
#include "platform/objectstore/SqliteStatement.h"

namespace ornivel {

std::optional<PlatformError> WriteTransaction::check(const ObjectSchema& schema) const
{
    if (m_error) return m_error;
    return checkConfiguredClass(m_classes, schema);
}

Outcome<> WriteTransaction::add(const ObjectSchema& schema, const ObjectRow& row)
{
    if (const auto error = check(schema)) return record(Outcome<>::failure(*error));
    return record(ObjectTable(m_db, schema).insert(row, false));
}

Outcome<> WriteTransaction::addOrUpdate(const ObjectSchema& schema, const ObjectRow& row)
{
    if (const auto error = check(schema)) return record(Outcome<>::failure(*error));
    return record(ObjectTable(m_db, schema).insert(row, true));
}

Result<bool> WriteTransaction::remove(const ObjectSchema& schema, const PropertyValue& key)
{
    if (const auto error = check(schema)) return record(Result<bool>::failure(*error));
    const PropertySchema* primaryKey = schema.primaryKey();
    if (!primaryKey)
        return record(Result<bool>::failure(ObjectStoreError::make(ObjectStoreError::NoPrimaryKey,
            QStringLiteral("%1 has no primary key").arg(schema.className()))));
    const Result<qint64> removed = ObjectTable(m_db, schema).remove(ObjectQuery().where(primaryKey->name, key));
    // The count of deleted rows becomes a yes or no: 0 gives false, so a key that is not there is
    // no error.
    return record(removed.map([](qint64 count) { return count > 0; }));
}

Result<qint64> WriteTransaction::removeAll(const ObjectSchema& schema, const ObjectQuery& query)
{
    if (const auto error = check(schema)) return record(Result<qint64>::failure(*error));
    return record(ObjectTable(m_db, schema).remove(query));
}

Result<QList<ObjectRow>> WriteTransaction::objects(const ObjectSchema& schema, const ObjectQuery& query) const
{
    // Reads do not pass through record(), so a failed read does not by itself fail the
    // transaction; the block can call fail() when it should.
    if (const auto error = check(schema)) return Result<QList<ObjectRow>>::failure(*error);
    return ObjectTable(m_db, schema).select(query);
}

Result<std::optional<ObjectRow>> WriteTransaction::find(const ObjectSchema& schema, const PropertyValue& key) const
{
    if (const auto error = check(schema)) return Result<std::optional<ObjectRow>>::failure(*error);
    return ObjectTable(m_db, schema).find(key);
}

void WriteTransaction::fail(PlatformError error)
{
    // The first error is kept, so run() reports the cause and not what followed from it.
    if (!m_error) m_error = std::move(error);
}

Outcome<> WriteTransaction::run(sqlite3* db, const QList<ObjectSchema>& classes,
                                const std::function<void(WriteTransaction&)>& block)
{
    // IMMEDIATE takes the write lock up front, so a busy file fails here and not halfway through.
    const Outcome<> began = sqliteExecute(db, QStringLiteral("BEGIN IMMEDIATE"));
    // No transaction is open yet, so there is nothing to roll back and the block is not called.
    if (began.isFailure()) return began;

    // Lives only for this call, so the block must not keep a reference to it.
    WriteTransaction transaction(db, classes);
    block(transaction);
    if (!transaction.m_error) {
        const Outcome<> committed = sqliteExecute(db, QStringLiteral("COMMIT"));
        if (committed.isSuccess()) return committed;
        // Kept so that the caller gets the COMMIT error; the result of the rollback below is
        // dropped and cannot replace it.
        transaction.m_error = committed.error();
    }
    // A failed COMMIT may already have ended the transaction; the rollback then has nothing to do.
    (void)sqliteExecute(db, QStringLiteral("ROLLBACK"));
    return Outcome<>::failure(*transaction.m_error);
}

} // namespace ornivel
