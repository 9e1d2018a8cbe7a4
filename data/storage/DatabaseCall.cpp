/*
 * Hands the batch to the shared storage manager and reduces its answer to a bool.
 */
#include "data/storage/DatabaseCall.h"

namespace ornivel {

bool DatabaseCall::write(WriteBatch batch, const QString& function)
{
    return LocalStorageManager::accepted(LocalStorageManager::shared().write(std::move(batch), function));
}

} // namespace ornivel
