/*
 * Wraps SQLite's prepared statements so that they release themselves and report failures as
 * ObjectStoreError values. A statement is prepared from UTF-8 text, given its parameters, then
 * stepped, and its columns are read while a row is ready. Calls go through the function table that
 * sqlite() returns. sqliteExecute() is the shorter way for SQL without parameters or rows.
 */
#include "platform/objectstore/SqliteStatement.h"

#include "platform/objectstore/ObjectStoreError.h"
#include "platform/objectstore/SqliteFunctions.h"

namespace ornivel {

void SqliteStatement::Finalize::operator()(sqlite3_stmt* statement) const
{
    sqlite().sqlite3_finalize(statement);
}

SqliteStatement::SqliteStatement(sqlite3* db, sqlite3_stmt* statement, QString sql)
    : m_db(db), m_statement(statement), m_sql(std::move(sql))
{
}

Result<SqliteStatement> SqliteStatement::prepare(sqlite3* db, const QString& sql)
{
    const QByteArray utf8 = sql.toUtf8();
    sqlite3_stmt* statement = nullptr;
    const int rc = sqlite().sqlite3_prepare_v2(db, utf8.constData(), int(utf8.size()), &statement, nullptr);
    if (rc != SQLITE_OK) {
        sqlite().sqlite3_finalize(statement);
        return Result<SqliteStatement>::failure(ObjectStoreError::fromSqlite(db, rc, QStringLiteral("prepare")));
    }
    return Result<SqliteStatement>::success(SqliteStatement(db, statement, sql));
}

void SqliteStatement::bindNull(int index)
{
    sqlite().sqlite3_bind_null(m_statement.get(), index);
}

void SqliteStatement::bindInteger(int index, qint64 value)
{
    sqlite().sqlite3_bind_int64(m_statement.get(), index, value);
}

void SqliteStatement::bindText(int index, const QString& value)
{
    const QByteArray utf8 = value.toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, which it must, as utf8 is gone when this
    // method returns.
    sqlite().sqlite3_bind_text64(m_statement.get(), index, utf8.constData(), sqlite3_uint64(utf8.size()), SQLITE_TRANSIENT, SQLITE_UTF8);
}

Result<bool> SqliteStatement::step()
{
    const int rc = sqlite().sqlite3_step(m_statement.get());
    if (rc == SQLITE_ROW) return Result<bool>::success(true);
    if (rc == SQLITE_DONE) return Result<bool>::success(false);
    return Result<bool>::failure(ObjectStoreError::fromSqlite(m_db, rc, QStringLiteral("step")));
}

Outcome<> SqliteStatement::run()
{
    // Rows produced on the way are dropped; the loop ends when the statement finishes or a step
    // fails.
    for (;;) {
        const Result<bool> row = step();
        if (row.isFailure()) return Outcome<>::failure(row.error());
        if (!row.value()) return Outcome<>::success({});
    }
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite().sqlite3_column_type(m_statement.get(), column) == SQLITE_NULL;
}

qint64 SqliteStatement::integer(int column) const
{
    return sqlite().sqlite3_column_int64(m_statement.get(), column);
}

QString SqliteStatement::text(int column) const
{
    // The text is fetched before its size: column_text may convert the value, and column_bytes
    // then counts the UTF-8 bytes of the result.
    const auto* data = reinterpret_cast<const char*>(sqlite().sqlite3_column_text(m_statement.get(), column));
    const int size = sqlite().sqlite3_column_bytes(m_statement.get(), column);
    // A NULL column gives a null QString, while empty text gives an empty one.
    return data ? QString::fromUtf8(data, size) : QString();
}

QLatin1StringView SqliteStatement::latin1(int column) const
{
    const auto* data = reinterpret_cast<const char*>(sqlite().sqlite3_column_text(m_statement.get(), column));
    return data ? QLatin1StringView(data, sqlite().sqlite3_column_bytes(m_statement.get(), column)) : QLatin1StringView();
}

Outcome<> sqliteExecute(sqlite3* db, const QString& sql)
{
    char* message = nullptr;
    // Several statements run in turn up to the first that fails; the earlier ones stay done unless
    // a surrounding transaction is rolled back.
    const int rc = sqlite().sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc == SQLITE_OK) return Outcome<>::success({});
    const QString text = message ? QString::fromUtf8(message) : QString::fromUtf8(sqlite().sqlite3_errstr(rc));
    // SQLite allocated the message, so it must be released by SQLite's own function, and only
    // after its text has been copied.
    sqlite().sqlite3_free(message);
    return Outcome<>::failure(ObjectStoreError::make(rc, QStringLiteral("execute: %1").arg(text)));
}

QString sqlIdentifier(const QString& name)
{
    QString quoted = name;
    // A quote inside the name is doubled so that it cannot end the identifier: a"b becomes "a""b".
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

} // namespace ornivel
