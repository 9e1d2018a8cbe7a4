#pragma once

#include "data/storage/DatabaseCall.h"

#include <QList>
#include <QString>

namespace ornivel {

// The copy of a remote catalogue kept in the database, so that its readers have a fallback when
// remote configuration cannot be read.
class CatalogueCache {
public:
    // Replaces every stored object of the class by the records, in their order, in one write
    // transaction: when any step fails, the previous copy stays whole. Written now or once the
    // database frees; false when the database refuses it.
    template <StoredObject Stored, typename Record>
    static bool replaceAll(const QList<Record>& records, const QString& function)
    {
        WriteBatch batch;
        batch.removeAll<Stored>();
        for (const Record& record : records) batch.add(Stored(record));
        return DatabaseCall::write(std::move(batch), function);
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
