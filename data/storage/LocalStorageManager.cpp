#include "data/storage/LocalStorageManager.h"

#include "platform/core/Diagnostics.h"
#include "platform/objectstore/RowSelection.h"
#include "platform/objectstore/WriteTransaction.h"

namespace ornivel {

LocalStorageManager& LocalStorageManager::shared()
{
    static LocalStorageManager manager(ObjectStoreConfiguration::defaultConfiguration(), Follows::theDefault);
    return manager;
}

LocalStorageManager::LocalStorageManager(ObjectStoreConfiguration configuration)
    : LocalStorageManager(std::move(configuration), Follows::itsConfiguration)
{
}

LocalStorageManager::LocalStorageManager(ObjectStoreConfiguration configuration, Follows follows)
    : m_configuration(std::move(configuration)),
      m_follows(follows),
      m_pending([this](const WriteBatch& batch, ObjectStore::Wait wait) { return attempt(batch, wait); })
{
    database();
}

void LocalStorageManager::followDefault()
{
    if (m_follows != Follows::theDefault) return;
    ObjectStoreConfiguration installed = ObjectStoreConfiguration::defaultConfiguration();
    if (installed.filePath == m_configuration.filePath && installed.schemaVersion == m_configuration.schemaVersion &&
        installed.classes == m_configuration.classes)
        return;
    m_pending.discard(QStringLiteral("another database is in use"));
    m_database.reset();
    m_configuration = std::move(installed);
}

ObjectStore* LocalStorageManager::database()
{
    followDefault();
    if (m_database) return &*m_database;
    Result<ObjectStore> opened = ObjectStore::open(m_configuration);
    if (opened.isFailure()) {
        m_openError = opened.error();
        log(QStringLiteral("LocalStorageManager"), m_openError);
        return nullptr;
    }
    m_database.emplace(std::move(opened).value());
    return &*m_database;
}

LocalStorageManager::Written LocalStorageManager::write(WriteBatch batch, const QString& function)
{
    followDefault();
    return m_pending.submit(std::move(batch), function);
}

Outcome<> LocalStorageManager::attempt(const WriteBatch& batch, ObjectStore::Wait wait)
{
    ObjectStore* store = database();
    if (!store) return Outcome<>::failure(m_openError);
    return store->write([&batch](WriteTransaction& transaction) { batch.applyTo(transaction); }, wait);
}

std::optional<QList<ObjectRow>> LocalStorageManager::pendingView(const ObjectSchema& schema, const ObjectQuery& query,
                                                                 const QString& function)
{
    // The class as it will be, in stored order; the query is then answered over it.
    QList<ObjectRow> rows;
    if (ObjectStore* store = database()) {
        ObjectQuery conditions;
        for (const ObjectQuery::Condition& condition : query.conditions()) conditions.where(condition.property, condition.value);
        Result<QList<ObjectRow>> stored = store->objects(schema, conditions);
        if (stored.isFailure()) {
            log(function, stored.error());
            return std::nullopt;
        }
        rows = std::move(stored).value();
    }
    m_pending.applyTo(schema, rows);
    return RowSelection::select(schema, query, std::move(rows));
}

void LocalStorageManager::log(const QString& function, const PlatformError& error)
{
    Diagnostics::log(function, error.message);
}

} // namespace ornivel
