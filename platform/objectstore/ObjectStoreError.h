#pragma once

#include "platform/core/Result.h"

#include <QString>

struct sqlite3;

namespace ornivel {

// Errors of the object store: domain "objectstore", with a code of its own (below) or, for a
// failure that SQLite reports, SQLite's extended result code (always positive).
class ObjectStoreError {
public:
    enum Code {
        InvalidSchema = -1,      // a class definition SQL cannot carry
        UnknownClass = -2,       // a class that is not in the store's configuration
        UnknownProperty = -3,    // a filter or sort names no property of the class
        TypeMismatch = -4,       // a value of another kind than its property
        MissingValue = -5,       // a required property without a value
        NewerSchema = -6,        // the file was written by a newer schema version
        NotSortable = -7,        // list properties cannot be sorted or filtered on
        NoPrimaryKey = -8,       // a lookup by key on a class without one
        Aborted = -9,            // the write block gave up on its own
        UnsupportedChange = -10, // a schema change the automatic update cannot make
        UnsupportedQuery = -11,  // a read from a cursor in an order that is not strict
    };

    static QString domain() { return QStringLiteral("objectstore"); }
    static PlatformError make(int code, const QString& message);
    // The connection's last error, prefixed with what was being done.
    static PlatformError fromSqlite(sqlite3* db, int resultCode, const QString& context);
};

} // namespace ornivel
