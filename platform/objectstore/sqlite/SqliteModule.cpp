// SQLite for the object store, built as a module the store loads when it first opens.
#include "platform/objectstore/SqliteFunctions.h"

// Hands the caller one table of pointers to the SQLite calls the object store uses, so a loader
// looks up a single symbol and reaches the rest through the table. C linkage keeps that symbol's
// name unmangled, and default visibility exports it even from a build that hides symbols.
extern "C" __attribute__((visibility("default"))) const ornivel::SqliteFunctions* ornivel_sqlite_functions()
{
    // Static storage keeps the table valid after the return. The designated initialisers must stay
    // in the member order of SqliteFunctions.
    static constexpr ornivel::SqliteFunctions functions{
        .sqlite3_open_v2 = &sqlite3_open_v2,
        .sqlite3_close_v2 = &sqlite3_close_v2,
        .sqlite3_extended_result_codes = &sqlite3_extended_result_codes,
        .sqlite3_busy_timeout = &sqlite3_busy_timeout,
        .sqlite3_db_readonly = &sqlite3_db_readonly,
        .sqlite3_wal_autocheckpoint = &sqlite3_wal_autocheckpoint,
        .sqlite3_exec = &sqlite3_exec,
        .sqlite3_free = &sqlite3_free,
        .sqlite3_errmsg = &sqlite3_errmsg,
        .sqlite3_errstr = &sqlite3_errstr,
        .sqlite3_changes64 = &sqlite3_changes64,
        .sqlite3_prepare_v2 = &sqlite3_prepare_v2,
        .sqlite3_finalize = &sqlite3_finalize,
        .sqlite3_bind_null = &sqlite3_bind_null,
        .sqlite3_bind_int64 = &sqlite3_bind_int64,
        .sqlite3_bind_text64 = &sqlite3_bind_text64,
        .sqlite3_step = &sqlite3_step,
        .sqlite3_column_type = &sqlite3_column_type,
        .sqlite3_column_int64 = &sqlite3_column_int64,
        .sqlite3_column_text = &sqlite3_column_text,
        .sqlite3_column_bytes = &sqlite3_column_bytes,
    };
    return &functions;
}
