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
        m_openError = opened.error();
        log(QStringLiteral("LocalStorageManager"), m_openError);
        return nullptr;
    }
    m_database.emplace(std::move(opened).value());
    return &*m_database;
}

bool LocalStorageManager::write(const std::function<void(WriteTransaction&)>& block, const QString& function)
{
    return transact(block, function).isSuccess();
}

Outcome<> LocalStorageManager::transact(const std::function<void(WriteTransaction&)>& block, const QString& function,
                                        ObjectStore::Wait wait)
{
    ObjectStore* store = database();
    if (!store) return Outcome<>::failure(m_openError);
    Outcome<> written = store->write(block, wait);
    if (written.isFailure()) log(function, written.error());
    return written;
}

void LocalStorageManager::log(const QString& function, const PlatformError& error)
{
    Diagnostics::log(function, error.message);
}

} // namespace ornivel
