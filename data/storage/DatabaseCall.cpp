#include "data/storage/DatabaseCall.h"

#include "platform/core/Diagnostics.h"

namespace ornivel {

bool DatabaseCall::write(const std::function<void(WriteTransaction&)>& block, const QString& function)
{
    Result<ObjectStore> store = ObjectStore::open();
    if (store.isFailure()) {
        log(function, store.error());
        return false;
    }
    const Outcome<> written = store.value().write(block);
    if (written.isFailure()) {
        log(function, written.error());
        return false;
    }
    return true;
}

void DatabaseCall::log(const QString& function, const PlatformError& error)
{
    Diagnostics::log(function, error.message);
}

} // namespace ornivel
