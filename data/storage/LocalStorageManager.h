#pragma once

#include "data/storage/EarlierChangesNotMade.h"
#include "data/storage/PendingWrites.h"
#include "platform/objectstore/ObjectStore.h"
#include "platform/objectstore/WriteBatch.h"

#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

namespace ornivel {

// The program's database, opened once and kept open: the histories, the favourites and the
// catalogue copies. Every change goes through write(), one transaction each, which never waits
// for another program and keeps what cannot be written for now (see PendingWrites); every read
// is shown what the kept writes will change, so a screen reads back what it just wrote. What is
// kept is stored beside the database as it is kept, and made at the next start when the program
// ends first (resumeKeptWrites).
//
// When the database cannot be opened, the manager logs why and tries again on its next use;
// until then reads give nothing (and what is kept) and writes are kept.
class LocalStorageManager {
public:
    // Made on first use, with the default configuration, which must be installed by then; it
    // follows the default to another file when one is installed.
    static LocalStorageManager& shared();

    explicit LocalStorageManager(ObjectStoreConfiguration configuration);

    // The open database, or nothing when it cannot be opened.
    ObjectStore* database();

    using Written = PendingWrites::Written;
    // Makes the batch as one write transaction, now or once the database can be written; whether
    // it was written now, kept for later, or refused (logged under function and said on screen).
    Written write(WriteBatch batch, const QString& function);
    static bool accepted(Written written) { return written != Written::refused; }
    // How many writes wait for the database.
    int pendingWrites() const { return m_pending.count(); }
    // The last try before the program ends; how many writes are lost (see PendingWrites).
    int finishWrites() { return m_pending.finish(); }
    // Where this run stores what it keeps.
    QString journalPath() const { return m_pending.journal(); }
    // At a start that no other run shares, before anything writes: the writes that earlier runs
    // kept and did not make are made now, in order and once, or kept in their order ahead of every
    // other write while another program holds the database. A journal that cannot be read is set
    // aside and said on the console; what could not be made is given for the shell to say on screen.
    EarlierChangesNotMade resumeKeptWrites();

    // Adds a new object (a plain add: a taken primary key fails the write).
    template <StoredObject T>
    bool add(const T& object)
    {
        return accepted(write(WriteBatch().add(object), QStringLiteral("add(_:)")));
    }

    // Deletes the stored object with the first one's primary key, when there is one, and adds
    // the second, in one transaction.
    template <StoredObject T>
    Written replace(const T& stored, const T& replacement)
    {
        return write(WriteBatch().remove<T>(primaryKeyOf(stored)).add(replacement), QStringLiteral("replace(_:with:)"));
    }

    // Deletes the object with that primary key; deleting one that is not there changes nothing
    // and counts as success.
    template <StoredObject T>
    bool deleteObject(const PropertyValue& primaryKey)
    {
        return accepted(write(WriteBatch().remove<T>(primaryKey), QStringLiteral("deleteObject(ofType:primaryKey:)")));
    }

    // The objects the query selects; empty when the database cannot be opened or read.
    template <StoredObject T>
    QList<T> objects(const ObjectQuery& query, const QString& function)
    {
        return records<T>(query, function, [](T&& object) { return std::move(object); });
    }

    // The objects the query selects, each made into a record by convert as it is read, with no
    // list of stored objects in between; empty when the database cannot be opened or read.
    template <StoredObject T, typename Convert>
    auto records(const ObjectQuery& query, const QString& function, Convert convert)
        -> QList<std::invoke_result_t<Convert&, T&&>>
    {
        QList<std::invoke_result_t<Convert&, T&&>> list;
        if (m_pending.touches(T::schema())) {
            const std::optional<QList<ObjectRow>> rows = pendingView(T::schema(), query, function);
            if (rows) {
                list.reserve(rows->size());
                for (const ObjectRow& row : *rows) list.append(convert(T::fromRow(row)));
            }
            return list;
        }
        ObjectStore* store = database();
        if (!store) return list;
        Outcome<> read = Outcome<>::success({});
        if constexpr (requires(const ColumnReader& columns) { T::mapping().fromColumns(columns); })
            read = store->eachObject<T>(query, [&](T&& object) { list.append(convert(std::move(object))); });
        else
            read = store->forEach(T::schema(), query, [&](const ObjectRow& row) { list.append(convert(T::fromRow(row))); });
        if (read.isFailure()) {
            log(function, read.error());
            list.clear();
        }
        return list;
    }

    // How many objects the query's conditions select; 0 when the database cannot be opened or read.
    template <StoredObject T>
    qint64 count(const ObjectQuery& query, const QString& function)
    {
        if (m_pending.touches(T::schema())) return pendingCount(T::schema(), query, function);
        ObjectStore* store = database();
        if (!store) return 0;
        const Result<qint64> found = store->count(T::schema(), query);
        if (found.isFailure()) {
            log(function, found.error());
            return 0;
        }
        return found.value();
    }

    // The primary key of every every-th object the query selects, in its order (see
    // ObjectStore::keysEvery()), kept writes laid over; empty when the database cannot be read.
    template <StoredObject T>
    QList<PropertyValue> keysEvery(const ObjectQuery& query, qint64 every, const QString& function)
    {
        return keysEvery(T::schema(), query, every, function);
    }

    template <StoredObject T>
    std::optional<T> find(const PropertyValue& primaryKey, const QString& function)
    {
        const PropertySchema* key = T::schema().primaryKey();
        if (!key) return std::nullopt;
        const QList<T> found = objects<T>(ObjectQuery().where(key->name, primaryKey), function);
        if (found.isEmpty()) return std::nullopt;
        return found.first();
    }

private:
    template <StoredObject T>
    static PropertyValue primaryKeyOf(const T& object)
    {
        const PropertySchema* key = T::schema().primaryKey();
        return key ? object.toRow().value(key->name) : PropertyValue();
    }

    // What the query selects once the kept writes are made; nothing when the database cannot be read.
    std::optional<QList<ObjectRow>> pendingView(const ObjectSchema& schema, const ObjectQuery& query, const QString& function);
    qint64 pendingCount(const ObjectSchema& schema, const ObjectQuery& query, const QString& function);
    QList<PropertyValue> keysEvery(const ObjectSchema& schema, const ObjectQuery& query, qint64 every, const QString& function);
    Result<bool> attempt(const WriteBatch& batch, const std::optional<PendingWrites::Stamp>& stamp, ObjectStore::Wait wait);
    // Every journal is gone: the marks of their writes serve no more.
    void clearMarksOnceNoJournalIsLeft();
    enum class Follows { itsConfiguration, theDefault };
    LocalStorageManager(ObjectStoreConfiguration configuration, Follows follows);
    // The shared manager moves to the installed default's file.
    void followDefault();
    static void log(const QString& function, const PlatformError& error);

    ObjectStoreConfiguration m_configuration;
    // The schemas the writes read back from a journal refer to: the configuration's, kept as
    // long as those writes may be.
    QList<ObjectSchema> m_classes;
    std::optional<ObjectStore> m_database;
    PlatformError m_openError;
    Follows m_follows = Follows::itsConfiguration;
    PendingWrites m_pending;
};

} // namespace ornivel
