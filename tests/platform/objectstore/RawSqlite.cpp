/*
 * Gives tests a plain SQLite connection for looking at or changing a database file without going
 * through the store, keeping the text of errors in m_error.
 */
#include "tests/platform/objectstore/RawSqlite.h"

#include <QFile>

#include <sqlite3.h>

namespace ornivel::test {

RawSqlite::RawSqlite(const QString& path)
{
    // Without the create flag, a missing file is an error and not a new empty database.
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
}

RawSqlite::~RawSqlite()
{
    // SQLite needs this even after a failed open, which can still leave a handle; a null handle is
    // ignored.
    sqlite3_close_v2(m_db);
}

bool RawSqlite::execute(const QString& sql)
{
    char* message = nullptr;
    const int rc = sqlite3_exec(m_db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    // Replaces the previous error, and leaves it empty after success.
    m_error = message ? QString::fromUtf8(message) : QString();
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

QStringList RawSqlite::column(const QString& sql, int index)
{
    QStringList values;
    sqlite3_stmt* statement = nullptr;
    if (sqlite3_prepare_v2(m_db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
        m_error = QString::fromUtf8(sqlite3_errmsg(m_db));
        return values;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, index));
        // An SQL NULL becomes a null QString, so it still counts as a row.
        values.append(text ? QString::fromUtf8(text) : QString());
    }
    sqlite3_finalize(statement);
    return values;
}

qint64 RawSqlite::integer(const QString& sql)
{
    const QStringList values = column(sql);
    bool ok = false;
    const qint64 value = values.isEmpty() ? -1 : values.first().toLongLong(&ok);
    // No row, NULL or text that is not a number gives -1, which a stored -1 cannot be told from.
    return ok ? value : -1;
}

} // namespace ornivel::test
