#pragma once

#include "data/storage/DatabaseCall.h"

#include <QList>
#include <QString>

namespace ornivel {

// The copy of a remote catalogue kept in the database, so that its readers have a fallback when
// remote configuration cannot be read. Each call opens the database for itself.
class CatalogueCache {
public:
    // Replaces every stored object of the class by the records, in their order, in one write
    // transaction: when any step fails, the previous copy stays whole. False when the database
    // cannot be opened or written.
    template <StoredObject Stored, typename Record>
    static bool replaceAll(const QList<Record>& records, const QString& function)
    {
        return DatabaseCall::write([&](WriteTransaction& transaction) {
            transaction.removeAll<Stored>();
            for (const Record& record : records) transaction.add(Stored(record));
        }, function);
    }

    // Every stored object of the class in stored order, converted; an empty list when the
    // database cannot be opened or read.
    template <StoredObject Stored, typename Record>
    static QList<Record> loadAll(Record (Stored::*convert)() const, const QString& function)
    {
        return DatabaseCall::read(ObjectQuery(), convert, function);
    }
};

} // namespace ornivel
