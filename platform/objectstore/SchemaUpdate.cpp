/*
 * Compares a database file with the configured classes, adds what is missing, then runs the
 * configured migration and stamps the new version. inspect() only reads, and returns either a
 * refusal or a plan of SQL statements; checkReadable() keeps just the refusal, while apply()
 * carries a plan out. apply() inspects once without a lock and again inside the write transaction,
 * and executes only the second plan. Statements, migration and version share that one transaction,
 * so a failure leaves the file as it was.
 */
#include "platform/objectstore/SchemaUpdate.h"

#include "platform/objectstore/ObjectStoreError.h"
#include "platform/objectstore/ObjectTable.h"
#include "platform/objectstore/SqliteStatement.h"
#include "platform/objectstore/WriteTransaction.h"

#include <QSet>

namespace ornivel {

namespace {

// An empty statement list does not by itself mean the file is current, since its version may still
// be behind.
struct Plan {
    qint64 version = 0;
    bool newFile = false;
    QStringList statements;
};

Result<qint64> readVersion(sqlite3* db)
{
    Result<SqliteStatement> statement = SqliteStatement::prepare(db, QStringLiteral("PRAGMA user_version"));
    if (statement.isFailure()) return Result<qint64>::failure(statement.error());
    const Result<bool> row = statement.value().step();
    if (row.isFailure()) return Result<qint64>::failure(row.error());
    return Result<qint64>::success(row.value() ? statement.value().integer(0) : 0);
}

// Names come back in lower case because SQLite ignores case in table, column and index names;
// callers must lower their side too before comparing.
Result<QStringList> readNames(sqlite3* db, const QString& sql, int column)
{
    Result<SqliteStatement> statement = SqliteStatement::prepare(db, sql);
    if (statement.isFailure()) return Result<QStringList>::failure(statement.error());
    QStringList names;
    for (;;) {
        const Result<bool> row = statement.value().step();
        if (row.isFailure()) return Result<QStringList>::failure(row.error());
        if (!row.value()) return Result<QStringList>::success(names);
        names.append(statement.value().text(column).toLower());
    }
}

// What the file lacks: tables to create, columns to add and indexes to build. Nothing already
// there is changed; an index changes how rows are found, never what is stored.
Result<Plan> inspect(sqlite3* db, const ObjectStoreConfiguration& configuration)
{
    const Result<qint64> version = readVersion(db);
    if (version.isFailure()) return Result<Plan>::failure(version.error());
    if (version.value() < 0 || quint64(version.value()) > configuration.schemaVersion)
        return Result<Plan>::failure(ObjectStoreError::make(ObjectStoreError::NewerSchema,
            QStringLiteral("the file has schema version %1, newer than %2").arg(version.value()).arg(configuration.schemaVersion)));

    const Result<QStringList> tables = readNames(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table'"), 0);
    if (tables.isFailure()) return Result<Plan>::failure(tables.error());

    const Result<QStringList> indexes = readNames(db, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'index'"), 0);
    if (indexes.isFailure()) return Result<Plan>::failure(indexes.error());

    Plan plan;
    plan.version = version.value();
    // Version 0 alone does not make a file new: one that has tables but was not stamped counts as
    // old and is migrated from 0.
    plan.newFile = version.value() == 0 && tables.value().isEmpty();
    for (const ObjectSchema& schema : configuration.classes) {
        if (!tables.value().contains(schema.className().toLower())) {
            // A new table gets its indexes at once, and the column checks below are skipped
            // because there are no columns to read yet.
            plan.statements.append(ObjectTable::createTableSql(schema));
            plan.statements.append(ObjectTable::createIndexesSql(schema));
            continue;
        }
        const Result<QStringList> columns =
            readNames(db, QStringLiteral("PRAGMA table_info(%1)").arg(sqlIdentifier(schema.className())), 1);
        if (columns.isFailure()) return Result<Plan>::failure(columns.error());
        const auto unsupported = [&schema](const QString& why) {
            return Result<Plan>::failure(ObjectStoreError::make(ObjectStoreError::UnsupportedChange,
                QStringLiteral("%1: %2").arg(schema.className(), why)));
        };
        if (!columns.value().contains(ObjectSchema::orderColumn().toLower()))
            return unsupported(QStringLiteral("the table was not made by this store"));
        for (const PropertySchema& property : schema.properties()) {
            if (columns.value().contains(property.name.toLower())) continue;
            // SQLite's ALTER TABLE cannot add a PRIMARY KEY column, so the change is refused
            // before a statement is planned.
            if (property.primaryKey)
                return unsupported(QStringLiteral("a primary key cannot be added to a class that exists"));
            plan.statements.append(ObjectTable::addColumnSql(schema, property));
        }
        // Indexes follow the added columns, as an index may cover a column that the statements
        // above create.
        for (const ObjectSchema::Index& index : schema.indexes()) {
            if (!indexes.value().contains(schema.indexName(index).toLower()))
                plan.statements.append(ObjectTable::createIndexSql(schema, index));
        }
    }
    return Result<Plan>::success(plan);
}

} // namespace

Outcome<> SchemaUpdate::checkReadable(sqlite3* db, const ObjectStoreConfiguration& configuration)
{
    const Result<Plan> plan = inspect(db, configuration);
    if (plan.isFailure()) return Outcome<>::failure(plan.error());
    return Outcome<>::success({});
}

Outcome<> SchemaUpdate::apply(sqlite3* db, const ObjectStoreConfiguration& configuration)
{
    const Result<Plan> first = inspect(db, configuration);
    if (first.isFailure()) return Outcome<>::failure(first.error());
    // A current file is opened without taking the write lock. Either difference leads on:
    // something missing at an equal version, or an older version with nothing to add.
    if (first.value().statements.isEmpty() && quint64(first.value().version) == configuration.schemaVersion)
        return Outcome<>::success({});

    return WriteTransaction::run(db, configuration.classes, [&](WriteTransaction& transaction) {
        // Looked at again under the write lock: another connection may have updated the file.
        const Result<Plan> plan = inspect(db, configuration);
        if (plan.isFailure()) return transaction.fail(plan.error());
        for (const QString& statement : plan.value().statements) {
            const Outcome<> done = sqliteExecute(db, statement);
            if (done.isFailure()) return transaction.fail(done.error());
        }
        const quint64 oldVersion = quint64(plan.value().version);
        // Runs after the statements, so the migration sees the new tables and columns. A file at 2
        // with 5 configured gets one call with 2, not one for each step; a new file has no old
        // data and gets none. If another connection has just brought the file to 5, this is
        // skipped.
        if (!plan.value().newFile && oldVersion < configuration.schemaVersion && configuration.migration) {
            configuration.migration(transaction, oldVersion);
            // Leaves before the version is written; run() then rolls back the statements together
            // with the migration's changes.
            if (transaction.failed()) return;
        }
        // The version is a number of ours, never outside text.
        const Outcome<> versioned =
            sqliteExecute(db, QStringLiteral("PRAGMA user_version = %1").arg(configuration.schemaVersion));
        if (versioned.isFailure()) transaction.fail(versioned.error());
    });
}

} // namespace ornivel
