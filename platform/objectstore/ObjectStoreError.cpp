/*
 * Builds the store's errors, all in one domain, from a given message or from SQLite's own text.
 */
#include "platform/objectstore/ObjectStoreError.h"

#include "platform/objectstore/SqliteFunctions.h"

namespace ornivel {

PlatformError ObjectStoreError::make(int code, const QString& message)
{
    return PlatformError{domain(), code, message};
}

PlatformError ObjectStoreError::fromSqlite(sqlite3* db, int resultCode, const QString& context)
{
    const SqliteFunctions& functions = sqlite();
    // Without a connection there is just the general text for the code, not the detail.
    const QString detail = QString::fromUtf8(db ? functions.sqlite3_errmsg(db) : functions.sqlite3_errstr(resultCode));
    return PlatformError{domain(), resultCode, QStringLiteral("%1: %2").arg(context, detail)};
}

} // namespace ornivel
