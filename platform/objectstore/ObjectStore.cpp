/*
 * Opens one SQLite file as a store of objects and runs reads and writes on it. open() tries
 * openWritable() first and then goes by the error: it sets a damaged file aside and starts a new
 * one, falls back to openReadOnly(), or gives up. Row reads check the class against the
 * configuration and pass the work to ObjectTable. write() and addClass() first call
 * reopenWritable(), then use WriteTransaction and SchemaUpdate on the connection in m_db.
 */
#include "platform/objectstore/ObjectStore.h"

#include "platform/core/Diagnostics.h"
#include "platform/files/FileSetAside.h"
#include "platform/objectstore/ObjectStoreError.h"
#include "platform/objectstore/ObjectTable.h"
#include "platform/objectstore/SchemaUpdate.h"
#include "platform/objectstore/SqliteFunctions.h"
#include "platform/objectstore/SqliteStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QDateTime>
#include <QSet>
#include <QUrl>

#include <limits>

namespace ornivel {

namespace {

constexpr int busyTimeoutMs = 5000;
constexpr int briefTimeoutMs = 1000;
// A store of prompts and catalogues changes little at a time: its log is checkpointed every 64
// pages (256 KiB at the default page size, in place of 4 MiB) and truncated to this afterwards,
// where it would otherwise stay at its largest for as long as a connection is open.
constexpr int checkpointPages = 64;
constexpr qint64 journalSizeLimit = 256 * 1024;

// How long one write waits for another connection, put back to the busy time-out after it.
class WaitScope {
public:
    // Takes a connection that must outlive the scope, since the destructor uses the same pointer.
    // whileBusy leaves the time-out alone, briefly sets 1000 ms, and never sets 0, which makes
    // SQLite report a busy file at once.
    WaitScope(sqlite3* db, ObjectStore::Wait wait)
        : m_db(db), m_changed(wait != ObjectStore::Wait::whileBusy)
    {
        if (m_changed) sqlite().sqlite3_busy_timeout(m_db, wait == ObjectStore::Wait::briefly ? briefTimeoutMs : 0);
    }
    ~WaitScope()
    {
        if (m_changed) sqlite().sqlite3_busy_timeout(m_db, busyTimeoutMs);
    }
    WaitScope(const WaitScope&) = delete;
    WaitScope& operator=(const WaitScope&) = delete;

private:
    sqlite3* m_db;
    bool m_changed;
};

Outcome<> validate(const ObjectStoreConfiguration& configuration)
{
    const auto invalid = [](const QString& why) {
        return Outcome<>::failure(ObjectStoreError::make(ObjectStoreError::InvalidSchema, why));
    };
    if (configuration.filePath.isEmpty()) return invalid(QStringLiteral("no file path"));
    // SQLite keeps the version in a signed 32-bit field.
    if (configuration.schemaVersion > quint64(std::numeric_limits<qint32>::max()))
        return invalid(QStringLiteral("schema version %1 is too large").arg(configuration.schemaVersion));
    QSet<QString> names;
    for (const ObjectSchema& schema : configuration.classes) {
        const Outcome<> valid = schema.validate();
        if (valid.isFailure()) return valid;
        // SQLite matches table names without regard to case, so "Note" and "note" would be one
        // table: both fold to "note" and the second is refused.
        const QString folded = schema.className().toLower();
        if (names.contains(folded)) return invalid(QStringLiteral("class \"%1\" appears twice").arg(schema.className()));
        names.insert(folded);
    }
    return Outcome<>::success({});
}

Outcome<> useWriteAheadLog(sqlite3* db, const QString& path)
{
    Result<SqliteStatement> journal = SqliteStatement::prepare(db, QStringLiteral("PRAGMA journal_mode = WAL"));
    if (journal.isFailure()) return Outcome<>::failure(journal.error());
    const Result<bool> mode = journal.value().step();
    if (mode.isFailure()) return Outcome<>::failure(mode.error());
    if (!mode.value() || journal.value().text(0).compare(QLatin1String("wal"), Qt::CaseInsensitive) != 0)
        return Outcome<>::failure(ObjectStoreError::make(SQLITE_CANTOPEN,
            QStringLiteral("open %1: the file cannot use a write-ahead log").arg(path)));
    return Outcome<>::success({});
}

// Extended codes carry the primary code in their low byte: 778 (a failed write) gives 778 & 0xff =
// 10, SQLITE_IOERR. The store's own codes are negative and give 0, which matches no failure;
// without the test, -1 would become 255.
int primaryCode(const PlatformError& error)
{
    return error.code > 0 ? (error.code & 0xff) : 0;
}

// These codes make open() move the file away and start an empty one, so adding a code here lets
// more files be replaced.
bool isDamaged(const PlatformError& error)
{
    const int code = primaryCode(error);
    return code == SQLITE_NOTADB || code == SQLITE_CORRUPT;
}

// Failures that may still leave the file readable; open() answers them by trying a read-only
// store. A busy file is not among them, so it is reported as an error instead.
bool cannotWrite(const PlatformError& error)
{
    const int code = primaryCode(error);
    return code == SQLITE_READONLY || code == SQLITE_CANTOPEN || code == SQLITE_FULL || code == SQLITE_IOERR ||
           code == SQLITE_PERM;
}

// The files SQLite keeps beside the database: the write-ahead log, its index, and the rollback
// journal it uses until the log is on (and to decide whether a crashed write must be undone).
// Temporary files it makes itself, under fresh names opened exclusively, so none stands in for them.
const QStringList& sideFileSuffixes()
{
    static const QStringList suffixes{QStringLiteral("-wal"), QStringLiteral("-shm"), QStringLiteral("-journal")};
    return suffixes;
}

// Moves the file and its side files aside, bytes intact; the new name, or nothing when it cannot be moved.
std::optional<QString> setAside(const QString& path)
{
    return FileSetAside::setAside(path, sideFileSuffixes());
}

} // namespace

void ObjectStore::Close::operator()(sqlite3* db) const
{
    sqlite().sqlite3_close_v2(db);
}

ObjectStore::ObjectStore(Connection db, ObjectStoreConfiguration configuration, bool readOnly)
    : m_db(std::move(db))
    , m_configuration(std::make_unique<ObjectStoreConfiguration>(std::move(configuration)))
    , m_readOnly(readOnly)
{
}

Result<ObjectStore::Connection> ObjectStore::connect(const QByteArray& name, int flags, const QString& shown)
{
    QString missing;
    const SqliteFunctions* functions = SqliteFunctions::load(&missing);
    if (!functions)
        return Result<Connection>::failure(ObjectStoreError::make(SQLITE_CANTOPEN, QStringLiteral("open %1: %2").arg(shown, missing)));
    sqlite3* raw = nullptr;
    // SQLITE_OPEN_NOMUTEX drops SQLite's own lock on the connection, so two threads must not use
    // it at the same time.
    const int rc = functions->sqlite3_open_v2(name.constData(), &raw, flags | SQLITE_OPEN_NOMUTEX, nullptr);
    // SQLite may hand back a handle even when opening fails, so it is owned before rc is looked
    // at: the handle gives the error text and is closed on return.
    Connection db(raw);
    if (rc != SQLITE_OK) return Result<Connection>::failure(ObjectStoreError::fromSqlite(db.get(), rc, QStringLiteral("open %1").arg(shown)));
    functions->sqlite3_extended_result_codes(db.get(), 1);
    functions->sqlite3_busy_timeout(db.get(), busyTimeoutMs);
    return Result<Connection>::success(std::move(db));
}

// The order of the steps matters: the log is switched on before SchemaUpdate runs, so that its
// writes already go through the log. On failure the connection is closed on return, before open()
// moves a damaged file aside.
Result<ObjectStore::Connection> ObjectStore::openWritable(const ObjectStoreConfiguration& configuration)
{
    const QString path = QFileInfo(configuration.filePath).absoluteFilePath();
    Result<Connection> db = connect(QFile::encodeName(path), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, configuration.filePath);
    if (db.isFailure()) return db;
    // The first statement reads the file's header: a file that is not a database fails here,
    // before anything is written to it.
    // SQLite opens a file it may not write read-only without saying so; that is not a writable store.
    if (sqlite().sqlite3_db_readonly(db.value().get(), "main") == 1)
        return Result<Connection>::failure(ObjectStoreError::make(SQLITE_READONLY,
            QStringLiteral("open %1: the file is read-only").arg(configuration.filePath)));
    const Outcome<> wal = useWriteAheadLog(db.value().get(), configuration.filePath);
    if (wal.isFailure()) return Result<Connection>::failure(wal.error());
    // This and the size limit below belong to the connection, not to the file, so they are set
    // again at each writable open.
    sqlite().sqlite3_wal_autocheckpoint(db.value().get(), checkpointPages);
    const Outcome<> limited = sqliteExecute(db.value().get(), QStringLiteral("PRAGMA journal_size_limit = %1").arg(journalSizeLimit));
    if (limited.isFailure()) return Result<Connection>::failure(limited.error());
    const Outcome<> updated = SchemaUpdate::apply(db.value().get(), configuration);
    if (updated.isFailure()) return Result<Connection>::failure(updated.error());
    return db;
}

// Makes two attempts; a failed connection or a failed schema check in the first leads to the
// second. The first reads through the write-ahead log, while the second can miss changes not yet
// copied from the log into the file.
Result<ObjectStore::Connection> ObjectStore::openReadOnly(const ObjectStoreConfiguration& configuration)
{
    // Absolute, because the second attempt turns it into a file URL. The encoding there keeps a
    // "?" in a folder name from being taken for the start of the URL's options.
    const QString path = QFileInfo(configuration.filePath).absoluteFilePath();
    Result<Connection> db = connect(QFile::encodeName(path), SQLITE_OPEN_READONLY, configuration.filePath);
    Outcome<> readable = db.isSuccess() ? SchemaUpdate::checkReadable(db.value().get(), configuration)
                                        : Outcome<>::failure(db.error());
    if (readable.isSuccess()) return db;
    // Where not even the log's index can be made (a full disk, a read-only folder), the file is
    // read as it stands, without its write-ahead log.
    db = connect(QUrl::fromLocalFile(path).toEncoded() + "?immutable=1", SQLITE_OPEN_READONLY | SQLITE_OPEN_URI,
                 configuration.filePath);
    if (db.isFailure()) return db;
    readable = SchemaUpdate::checkReadable(db.value().get(), configuration);
    if (readable.isFailure()) return Result<Connection>::failure(readable.error());
    return db;
}

Result<ObjectStore> ObjectStore::open(const ObjectStoreConfiguration& configuration)
{
    using Opened = Result<ObjectStore>;
    const Outcome<> valid = validate(configuration);
    if (valid.isFailure()) return Opened::failure(valid.error());

    const QFileInfo file(configuration.filePath);
    if (!QDir().mkpath(file.absolutePath()))
        return Opened::failure(ObjectStoreError::make(SQLITE_CANTOPEN,
            QStringLiteral("cannot create the folder %1").arg(file.absolutePath())));
    // SQLite fails on these only with an I/O error, or waits on a FIFO, at every start. A side
    // file that is not a file goes alone: the database beside it may be sound.
    for (const QString& suffix : QStringList{QString()} + sideFileSuffixes()) {
        const QString path = file.absoluteFilePath() + suffix;
        if (!FileSetAside::isOtherThanRegularFile(path)) continue;
        // The empty suffix is the database itself, which takes its side files along: a log left
        // behind would not belong to the database created next.
        const std::optional<QString> aside = suffix.isEmpty() ? setAside(path) : FileSetAside::setAside(path);
        Diagnostics::log(QStringLiteral("ObjectStore.open"),
                         aside ? QStringLiteral("%1 is not a regular file; set aside as %2").arg(path, *aside)
                               : QStringLiteral("%1 is not a regular file and cannot be set aside").arg(path));
    }

    Result<Connection> db = openWritable(configuration);
    if (db.isSuccess()) return Opened::success(ObjectStore(std::move(db).value(), configuration, false));
    const PlatformError error = db.error();
    // Without a regular file there is nothing to set aside or read, for instance when SQLite could
    // not create one in a read-only folder.
    if (!QFileInfo(file.absoluteFilePath()).isFile()) return Opened::failure(error);

    if (isDamaged(error)) {
        const std::optional<QString> aside = setAside(file.absoluteFilePath());
        if (!aside) {
            Diagnostics::log(QStringLiteral("ObjectStore.open"),
                             QStringLiteral("%1 is damaged (%2) and cannot be set aside; it is left as it is")
                                 .arg(configuration.filePath, error.message));
            return Opened::failure(error);
        }
        Diagnostics::log(QStringLiteral("ObjectStore.open"),
                         QStringLiteral("%1 is damaged (%2); set aside as %3 and a new database opened")
                             .arg(configuration.filePath, error.message, *aside));
        // Tried once: an error on the new file is returned as it is, so a failing disk cannot pile
        // up set-aside files in one open.
        Result<Connection> fresh = openWritable(configuration);
        if (fresh.isFailure()) return Opened::failure(fresh.error());
        return Opened::success(ObjectStore(std::move(fresh).value(), configuration, false));
    }

    // Errors such as a busy file, or the store's own negative codes, end the open here with the
    // file left in place.
    if (!cannotWrite(error)) return Opened::failure(error);
    Result<Connection> readOnly = openReadOnly(configuration);
    if (readOnly.isFailure()) return Opened::failure(error);
    Diagnostics::log(QStringLiteral("ObjectStore.open"),
                     QStringLiteral("%1 cannot be written (%2); it is read as it stands and saves fail until it can be")
                         .arg(configuration.filePath, error.message));
    return Opened::success(ObjectStore(std::move(readOnly).value(), configuration, true));
}

// Has no immutable fallback, unlike openReadOnly(): that would skip the write-ahead log and could
// miss what the writing store has committed.
Result<ObjectStore> ObjectStore::openReader(const ObjectStoreConfiguration& configuration)
{
    Result<Connection> db = connect(QFile::encodeName(QFileInfo(configuration.filePath).absoluteFilePath()),
                                    SQLITE_OPEN_READONLY, configuration.filePath);
    if (db.isFailure()) return Result<ObjectStore>::failure(db.error());
    const Outcome<> readable = SchemaUpdate::checkReadable(db.value().get(), configuration);
    if (readable.isFailure()) return Result<ObjectStore>::failure(readable.error());
    return Result<ObjectStore>::success(ObjectStore(std::move(db).value(), configuration, true));
}

std::optional<PlatformError> ObjectStore::check(const ObjectSchema& schema) const
{
    return checkConfiguredClass(m_configuration->classes, schema);
}

Result<QList<ObjectRow>> ObjectStore::objects(const ObjectSchema& schema, const ObjectQuery& query) const
{
    if (const auto error = check(schema)) return Result<QList<ObjectRow>>::failure(*error);
    return ObjectTable(m_db.get(), schema).select(query);
}

Result<qint64> ObjectStore::count(const ObjectSchema& schema, const ObjectQuery& query) const
{
    if (const auto error = check(schema)) return Result<qint64>::failure(*error);
    return ObjectTable(m_db.get(), schema).count(query);
}

Result<QList<PropertyValue>> ObjectStore::keysEvery(const ObjectSchema& schema, const ObjectQuery& query, qint64 every) const
{
    if (const auto error = check(schema)) return Result<QList<PropertyValue>>::failure(*error);
    return ObjectTable(m_db.get(), schema).keysEvery(query, every);
}

Outcome<> ObjectStore::forEach(const ObjectSchema& schema, const ObjectQuery& query,
                               const std::function<void(const ObjectRow&)>& visit) const
{
    if (const auto error = check(schema)) return Outcome<>::failure(*error);
    return ObjectTable(m_db.get(), schema).selectEach(query, visit);
}

Outcome<> ObjectStore::eachRow(const ObjectSchema& schema, const ObjectQuery& query,
                               const std::function<void(const ColumnReader&, bool)>& visit) const
{
    if (const auto error = check(schema)) return Outcome<>::failure(*error);
    return ObjectTable(m_db.get(), schema).selectColumns(query, visit);
}

// eachObject() asks this before it reads. When true, it holds back each run of tied rows and hands
// it over back to front: rows read as A, B, C reach visit as C, B, A.
bool ObjectStore::readsTiesReversed(const ObjectSchema& schema, const ObjectQuery& query) const
{
    return ObjectTable(m_db.get(), schema).reversedTies(query);
}

Result<std::optional<ObjectRow>> ObjectStore::find(const ObjectSchema& schema, const PropertyValue& key) const
{
    if (const auto error = check(schema)) return Result<std::optional<ObjectRow>>::failure(*error);
    return ObjectTable(m_db.get(), schema).find(key);
}

// Checks the domain first, since other domains may use the same numbers. Extended forms count too:
// 517 (SQLITE_BUSY_SNAPSHOT) & 0xff = 5, SQLITE_BUSY.
bool ObjectStore::heldByAnother(const PlatformError& error)
{
    if (error.domain != ObjectStoreError::domain()) return false;
    const int code = primaryCode(error);
    return code == SQLITE_BUSY || code == SQLITE_LOCKED;
}

// On failure m_db and m_readOnly stay as they were, so reads go on through the old connection. The
// new error keeps the original code, so that heldByAnother() can still judge it.
Outcome<> ObjectStore::reopenWritable()
{
    if (!m_readOnly) return Outcome<>::success({});
    // The fault may have passed (space freed, permissions mended): try to write again.
    Result<Connection> writable = openWritable(*m_configuration);
    if (writable.isFailure())
        return Outcome<>::failure(ObjectStoreError::make(writable.error().code,
            QStringLiteral("%1 cannot be written: %2").arg(m_configuration->filePath, writable.error().message)));
    m_db = std::move(writable).value();
    m_readOnly = false;
    return Outcome<>::success({});
}

Outcome<> ObjectStore::write(const std::function<void(WriteTransaction&)>& block, Wait wait)
{
    if (const Outcome<> reopened = reopenWritable(); reopened.isFailure()) return reopened;
    // Must follow reopenWritable(), which may replace m_db and close the old connection; a pointer
    // taken earlier would then be invalid. The scope ends after the transaction, so the next call
    // finds the usual time-out.
    const WaitScope waiting(m_db.get(), wait);
    return WriteTransaction::run(m_db.get(), m_configuration->classes, block);
}

Outcome<> ObjectStore::addClass(const ObjectSchema& schema, Wait wait)
{
    if (!checkConfiguredClass(m_configuration->classes, schema)) return Outcome<>::success({});
    if (const Outcome<> valid = schema.validate(); valid.isFailure()) return valid;
    if (const Outcome<> reopened = reopenWritable(); reopened.isFailure()) return reopened;
    // The update works on a copy, so that after a failure the store still refuses the class, as
    // before.
    ObjectStoreConfiguration extended = *m_configuration;
    extended.classes.append(schema);
    const WaitScope waiting(m_db.get(), wait);
    const Outcome<> updated = SchemaUpdate::apply(m_db.get(), extended);
    // Assigns into the existing object and keeps the pointer, so references given out by
    // configuration() stay valid and show the new class.
    if (updated.isSuccess()) *m_configuration = std::move(extended);
    return updated;
}

} // namespace ornivel
