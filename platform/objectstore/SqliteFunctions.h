#pragma once

#include <sqlite3.h>

class QString;

namespace ornivel {

// The SQLite functions the object store calls. SQLite comes with a module of its own (sqlite/),
// loaded when the first store opens rather than with the program, which opens none before its
// first frame.
struct SqliteFunctions {
    decltype(&::sqlite3_open_v2) sqlite3_open_v2;
    decltype(&::sqlite3_close_v2) sqlite3_close_v2;
    decltype(&::sqlite3_extended_result_codes) sqlite3_extended_result_codes;
    decltype(&::sqlite3_busy_timeout) sqlite3_busy_timeout;
    decltype(&::sqlite3_db_readonly) sqlite3_db_readonly;
    decltype(&::sqlite3_wal_autocheckpoint) sqlite3_wal_autocheckpoint;
    decltype(&::sqlite3_exec) sqlite3_exec;
    decltype(&::sqlite3_free) sqlite3_free;
    decltype(&::sqlite3_errmsg) sqlite3_errmsg;
    decltype(&::sqlite3_errstr) sqlite3_errstr;
    decltype(&::sqlite3_changes64) sqlite3_changes64;
    decltype(&::sqlite3_prepare_v2) sqlite3_prepare_v2;
    decltype(&::sqlite3_finalize) sqlite3_finalize;
    decltype(&::sqlite3_bind_null) sqlite3_bind_null;
    decltype(&::sqlite3_bind_int64) sqlite3_bind_int64;
    decltype(&::sqlite3_bind_text64) sqlite3_bind_text64;
    decltype(&::sqlite3_step) sqlite3_step;
    decltype(&::sqlite3_column_type) sqlite3_column_type;
    decltype(&::sqlite3_column_int64) sqlite3_column_int64;
    decltype(&::sqlite3_column_text) sqlite3_column_text;
    decltype(&::sqlite3_column_bytes) sqlite3_column_bytes;

    static constexpr const char* moduleName = "ornivel_objectstore_sqlite";
    static constexpr const char* tableSymbol = "ornivel_sqlite_functions";

    // The functions, or null with why in error when the module cannot be loaded.
    static const SqliteFunctions* load(QString* error);
};

// The functions where a connection is at hand: the module that opened it is there to load.
const SqliteFunctions& sqlite();

} // namespace ornivel
