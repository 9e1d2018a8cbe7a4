#pragma once

#include "data/storage/LocalStorageManager.h"

#include <QList>
#include <QString>

namespace ornivel {

// One use of the program's database (LocalStorageManager::shared()) by a store that keeps no
// connection of its own. Failures are logged under the caller's function name.
class DatabaseCall {
public:
    // The objects the query selects, converted; empty when the database cannot be opened or read.
    template <StoredObject Stored, typename Record>
    static QList<Record> read(const ObjectQuery& query, Record (Stored::*convert)() const, const QString& function)
    {
        return LocalStorageManager::shared().records<Stored>(query, function,
                                                             [convert](Stored&& object) { return (object.*convert)(); });
    }

    // Makes the batch as one write transaction, now or once the database can be written (see
    // PendingWrites); false when the database refused it, with the file unchanged.
    static bool write(WriteBatch batch, const QString& function);
};

} // namespace ornivel
