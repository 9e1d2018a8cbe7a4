#include "data/storage/LocalStorageManager.h"

#include "platform/core/Diagnostics.h"

namespace ornivel {

LocalStorageManager& LocalStorageManager::shared()
{
    static LocalStorageManager manager(ObjectStoreConfiguration::defaultConfiguration());
    return manager;
}

LocalStorageManager::LocalStorageManager(ObjectStoreConfiguration configuration)
    : m_configuration(std::move(configuration))
{
    database();
}

ObjectStore* LocalStorageManager::database()
{
    if (m_database) return &*m_database;
    Result<ObjectStore> opened = ObjectStore::open(m_configuration);
    if (opened.isFailure()) {
        log(QStringLiteral("LocalStorageManager"), opened.error());
        return nullptr;
    }
    m_database.emplace(std::move(opened).value());
    return &*m_database;
}

bool LocalStorageManager::write(const std::function<void(WriteTransaction&)>& block, const QString& function)
{
    ObjectStore* store = database();
    if (!store) return false;
    const Outcome<> written = store->write(block);
    if (written.isFailure()) {
        log(function, written.error());
        return false;
    }
    return true;
}

void LocalStorageManager::log(const QString& function, const PlatformError& error)
{
    Diagnostics::log(function, error.message);
}

} // namespace ornivel
