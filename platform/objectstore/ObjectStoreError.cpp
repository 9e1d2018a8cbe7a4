#include "platform/objectstore/ObjectStoreError.h"

#include <sqlite3.h>

namespace ornivel {

PlatformError ObjectStoreError::make(int code, const QString& message)
{
    return PlatformError{domain(), code, message};
}

PlatformError ObjectStoreError::fromSqlite(sqlite3* db, int resultCode, const QString& context)
{
    const QString detail = db ? QString::fromUtf8(sqlite3_errmsg(db)) : QString::fromUtf8(sqlite3_errstr(resultCode));
    return PlatformError{domain(), resultCode, QStringLiteral("%1: %2").arg(context, detail)};
}

} // namespace ornivel
