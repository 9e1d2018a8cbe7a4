#pragma once

#include "platform/core/Result.h"

#include <QString>

#include <memory>

struct sqlite3;
struct sqlite3_stmt;

namespace ornivel {

// One prepared SQLite statement, finalised with the object. Internal to the object store.
class SqliteStatement {
public:
    static Result<SqliteStatement> prepare(sqlite3* db, const QString& sql);

    // Parameters are numbered from 1, columns from 0.
    void bindNull(int index);
    void bindInteger(int index, qint64 value);
    void bindText(int index, const QString& value);

    // true when a row is ready, false when the statement has finished.
    Result<bool> step();
    // Runs the statement to its end.
    Outcome<> run();

    bool isNull(int column) const;
    qint64 integer(int column) const;
    QString text(int column) const;
    // The column's bytes, valid until the next step: for ASCII values parsed in place.
    QLatin1StringView latin1(int column) const;

private:
    struct Finalize {
        void operator()(sqlite3_stmt* statement) const;
    };

    SqliteStatement(sqlite3* db, sqlite3_stmt* statement, QString sql);

    sqlite3* m_db = nullptr;
    std::unique_ptr<sqlite3_stmt, Finalize> m_statement;
    QString m_sql;
};

// Runs SQL that takes no parameters and gives no rows (several statements are allowed).
Outcome<> sqliteExecute(sqlite3* db, const QString& sql);

// Quotes a name for use as an SQL identifier. Names reach here only from validated schemas.
QString sqlIdentifier(const QString& name);

} // namespace ornivel
