#pragma once

#include <QString>
#include <QStringList>

struct sqlite3;

namespace ornivel::test {

// Direct access to a database file, beside the object store: to look at what it wrote and to
// prepare files and faults it must cope with.
class RawSqlite {
public:
    explicit RawSqlite(const QString& path);
    ~RawSqlite();
    RawSqlite(const RawSqlite&) = delete;
    RawSqlite& operator=(const RawSqlite&) = delete;

    // Runs SQL without results; false (and the message in lastError()) on failure.
    bool execute(const QString& sql);
    // One column (the first unless told) of every row, as text.
    QStringList column(const QString& sql, int index = 0);
    // The first column of the first row as an integer, or -1.
    qint64 integer(const QString& sql);
    QString lastError() const { return m_error; }

private:
    sqlite3* m_db = nullptr;
    QString m_error;
};

} // namespace ornivel::test
