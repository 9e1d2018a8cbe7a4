#pragma once

#include "platform/objectstore/ObjectStore.h"

#include <QString>

#include <functional>
#include <optional>
#include <type_traits>

namespace ornivel {

// The one database that the prompt and negative-prompt histories share, opened once and kept
// open. Every change is one write transaction.
//
// When the database cannot be opened, the manager logs why and tries again on its next use;
// until then reads give nothing and writes change nothing and give false. A failed write leaves
// the file as it was and gives false.
class LocalStorageManager {
public:
    // Made on first use, with the default configuration, which must be installed by then.
    static LocalStorageManager& shared();

    explicit LocalStorageManager(ObjectStoreConfiguration configuration);

    // The open database, or nothing when it cannot be opened.
    ObjectStore* database();

    // Adds a new object (a plain add: a taken primary key fails the write).
    template <StoredObject T>
    bool add(const T& object)
    {
        return adding(object, ObjectStore::Wait::whileBusy).isSuccess();
    }
    template <StoredObject T>
    Outcome<> adding(const T& object, ObjectStore::Wait wait)
    {
        return transact([&](WriteTransaction& transaction) { transaction.add(object); }, QStringLiteral("add(_:)"), wait);
    }

    // Deletes the stored object with the first one's primary key, when there is one, and adds
    // the second, in one transaction.
    template <StoredObject T>
    bool replace(const T& stored, const T& replacement)
    {
        return replacing(stored, replacement, ObjectStore::Wait::whileBusy).isSuccess();
    }
    template <StoredObject T>
    Outcome<> replacing(const T& stored, const T& replacement, ObjectStore::Wait wait)
    {
        const PropertyValue key = primaryKeyOf(stored);
        return transact([&](WriteTransaction& transaction) {
            transaction.remove<T>(key);
            transaction.add(replacement);
        }, QStringLiteral("replace(_:with:)"), wait);
    }

    // Deletes the object with that primary key; deleting one that is not there changes nothing
    // and counts as success.
    template <StoredObject T>
    bool deleteObject(const PropertyValue& primaryKey)
    {
        return write([&](WriteTransaction& transaction) { transaction.remove<T>(primaryKey); },
                     QStringLiteral("deleteObject(ofType:primaryKey:)"));
    }

    // Runs the block as one write transaction; the error, also logged under function, when the
    // database cannot be opened or written. With ObjectStore::Wait::never a database another
    // connection writes fails at once.
    Outcome<> transact(const std::function<void(WriteTransaction&)>& block, const QString& function,
                       ObjectStore::Wait wait = ObjectStore::Wait::whileBusy);

    // The objects the query selects; empty when the database cannot be opened or read.
    template <StoredObject T>
    QList<T> objects(const ObjectQuery& query, const QString& function)
    {
        ObjectStore* store = database();
        if (!store) return {};
        const Result<QList<T>> found = store->objects<T>(query);
        if (found.isFailure()) {
            log(function, found.error());
            return {};
        }
        return found.value();
    }

    // The objects the query selects, each made into a record by convert as it is read, with no
    // list of stored objects in between; empty when the database cannot be opened or read.
    template <StoredObject T, typename Convert>
    auto records(const ObjectQuery& query, const QString& function, Convert convert)
        -> QList<std::invoke_result_t<Convert&, T&&>>
    {
        QList<std::invoke_result_t<Convert&, T&&>> list;
        ObjectStore* store = database();
        if (!store) return list;
        const Outcome<> read = store->eachObject<T>(query, [&](T&& object) { list.append(convert(std::move(object))); });
        if (read.isFailure()) {
            log(function, read.error());
            list.clear();
        }
        return list;
    }

    // How many objects the query selects; 0 when the database cannot be opened or read.
    template <StoredObject T>
    qint64 count(const ObjectQuery& query, const QString& function)
    {
        ObjectStore* store = database();
        if (!store) return 0;
        const Result<qint64> found = store->count(T::schema(), query);
        if (found.isFailure()) {
            log(function, found.error());
            return 0;
        }
        return found.value();
    }

    template <StoredObject T>
    std::optional<T> find(const PropertyValue& primaryKey, const QString& function)
    {
        ObjectStore* store = database();
        if (!store) return std::nullopt;
        const Result<std::optional<T>> found = store->find<T>(primaryKey);
        if (found.isFailure()) {
            log(function, found.error());
            return std::nullopt;
        }
        return found.value();
    }

private:
    template <StoredObject T>
    static PropertyValue primaryKeyOf(const T& object)
    {
        const PropertySchema* key = T::schema().primaryKey();
        return key ? object.toRow().value(key->name) : PropertyValue();
    }

    bool write(const std::function<void(WriteTransaction&)>& block, const QString& function);
    static void log(const QString& function, const PlatformError& error);

    ObjectStoreConfiguration m_configuration;
    std::optional<ObjectStore> m_database;
    PlatformError m_openError;
};

} // namespace ornivel
