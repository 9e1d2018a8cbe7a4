#include "platform/objectstore/ObjectStore.h"

#include "platform/objectstore/ObjectStoreError.h"
#include "platform/objectstore/ObjectTable.h"
#include "platform/objectstore/SchemaUpdate.h"
#include "platform/objectstore/SqliteStatement.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <sqlite3.h>

#include <limits>

namespace ornivel {

namespace {

constexpr int busyTimeoutMs = 5000;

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

} // namespace

void ObjectStore::Close::operator()(sqlite3* db) const
{
    sqlite3_close_v2(db);
}

ObjectStore::ObjectStore(std::unique_ptr<sqlite3, Close> db, ObjectStoreConfiguration configuration)
    : m_db(std::move(db)), m_configuration(std::make_unique<ObjectStoreConfiguration>(std::move(configuration)))
{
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

    sqlite3* raw = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(file.absoluteFilePath()).constData(), &raw,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
    std::unique_ptr<sqlite3, Close> db(raw);
    if (rc != SQLITE_OK)
        return Opened::failure(ObjectStoreError::fromSqlite(db.get(), rc, QStringLiteral("open %1").arg(configuration.filePath)));
    sqlite3_extended_result_codes(db.get(), 1);
    sqlite3_busy_timeout(db.get(), busyTimeoutMs);

    // The first statement reads the file's header: a file that is not a database fails here,
    // before anything is written to it.
    const Outcome<> wal = useWriteAheadLog(db.get(), configuration.filePath);
    if (wal.isFailure()) return Opened::failure(wal.error());

    const Outcome<> updated = SchemaUpdate::apply(db.get(), configuration);
    if (updated.isFailure()) return Opened::failure(updated.error());
    return Opened::success(ObjectStore(std::move(db), configuration));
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

Result<std::optional<ObjectRow>> ObjectStore::find(const ObjectSchema& schema, const PropertyValue& key) const
{
    if (const auto error = check(schema)) return Result<std::optional<ObjectRow>>::failure(*error);
    return ObjectTable(m_db.get(), schema).find(key);
}

Outcome<> ObjectStore::write(const std::function<void(WriteTransaction&)>& block)
{
    return WriteTransaction::run(m_db.get(), m_configuration->classes, block);
}

} // namespace ornivel
