#pragma once

#include "platform/objectstore/ObjectStore.h"

#include <QList>
#include <QString>

#include <functional>

namespace ornivel {

// One use of the database that opens it with the default configuration and lets it go again,
// for the stores that keep no connection. Failures are logged under the caller's function name.
class DatabaseCall {
public:
    // The objects the query selects, converted; empty when the database cannot be opened or read.
    template <StoredObject Stored, typename Record>
    static QList<Record> read(const ObjectQuery& query, Record (Stored::*convert)() const, const QString& function)
    {
        const Result<ObjectStore> store = ObjectStore::open();
        if (store.isFailure()) {
            log(function, store.error());
            return {};
        }
        const Result<QList<Stored>> stored = store.value().objects<Stored>(query);
        if (stored.isFailure()) {
            log(function, stored.error());
            return {};
        }
        QList<Record> records;
        records.reserve(stored.value().size());
        for (const Stored& object : stored.value()) records.append((object.*convert)());
        return records;
    }

    // Runs the block as one write transaction; false, with the file unchanged, when the database
    // cannot be opened or written.
    static bool write(const std::function<void(WriteTransaction&)>& block, const QString& function);

private:
    static void log(const QString& function, const PlatformError& error);
};

} // namespace ornivel
