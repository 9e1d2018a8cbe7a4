#pragma once

#include "platform/core/Result.h"
#include "platform/objectstore/ColumnReader.h"
#include "platform/objectstore/ObjectQuery.h"
#include "platform/objectstore/ObjectRow.h"
#include "platform/objectstore/ObjectStoreConfiguration.h"
#include "platform/objectstore/StoredObject.h"
#include "platform/objectstore/WriteTransaction.h"

#include <QList>

#include <functional>
#include <memory>
#include <optional>

struct sqlite3;

namespace ornivel {

// An open object database over one SQLite file, used from one thread. Each stored class is a
// table; objects keep the order in which they were added. Every change goes through write(),
// one transaction each.
//
// Nothing here ends the process: an open that fails gives an error and leaves the file as it was;
// a read that fails gives an error; a write that fails gives an error and leaves the file as it
// was before the transaction. A file that is not a database (or is damaged in its header or
// schema) is never deleted: it is set aside beside itself with its bytes intact, as
// "<name>.corrupt-<UTC time>", and a new file opened in its place, with a diagnostic; so is
// anything else in the file's place (a FIFO, a device, a folder). A file that can be read but
// not written (read-only, a full disk) is opened read-only: reads work, and each write first
// tries to open it for writing again. The write-ahead log is kept small: it is checkpointed
// every few hundred kilobytes and cut back to that size afterwards.
class ObjectStore {
public:
    // Opens the file, creating it and its folder when missing, in WAL mode. A new file gets every
    // class and the configured schema version. A file of a lower version gets the missing tables
    // and columns (nothing is dropped), then the migration step, then the new version, all in one
    // transaction. A file of a higher version is refused.
    static Result<ObjectStore> open(const ObjectStoreConfiguration& configuration);
    static Result<ObjectStore> open() { return open(ObjectStoreConfiguration::defaultConfiguration()); }
    // A second connection, for reads on another thread, to a file a store has opened: it reads
    // the file with its write-ahead log, as every connection sees it, and makes, moves or
    // migrates nothing; a file it cannot read so is an error.
    static Result<ObjectStore> openReader(const ObjectStoreConfiguration& configuration);

    ObjectStore(ObjectStore&&) noexcept = default;
    ObjectStore& operator=(ObjectStore&&) noexcept = default;
    ~ObjectStore() = default;

    const ObjectStoreConfiguration& configuration() const { return *m_configuration; }
    // True while the file could only be opened for reading.
    bool isReadOnly() const { return m_readOnly; }

    // All objects of the class the query selects, in its order.
    Result<QList<ObjectRow>> objects(const ObjectSchema& schema, const ObjectQuery& query = {}) const;
    // The object with that primary key, or nothing.
    Result<std::optional<ObjectRow>> find(const ObjectSchema& schema, const PropertyValue& key) const;
    // How long a write waits for another connection's write to end: the busy time-out (5 s), a
    // second, or not at all.
    enum class Wait { whileBusy, briefly, never };
    // Runs the block as one write transaction. With Wait::never a file another connection
    // writes fails at once (SQLite's busy code) instead of after the busy time-out.
    Outcome<> write(const std::function<void(WriteTransaction&)>& block, Wait wait = Wait::whileBusy);
    // Whether a write failed only because another connection holds the file.
    static bool heldByAnother(const PlatformError& error);
    // Takes a class beyond the configured ones from here on: its table is made (missing columns
    // and indexes added) as an open would, in one write transaction waiting as told, unless the
    // file has it as it should. A class the store already uses succeeds at once.
    Outcome<> addClass(const ObjectSchema& schema, Wait wait);

    // How many objects of the class the query selects.
    Result<qint64> count(const ObjectSchema& schema, const ObjectQuery& query = {}) const;
    // The primary key of every every-th object the query selects (ObjectTable::keysEvery()).
    Result<QList<PropertyValue>> keysEvery(const ObjectSchema& schema, const ObjectQuery& query, qint64 every) const;
    // Each object the query selects, in its order, as it is read; the row is reused for the next
    // one, so visit copies what it keeps.
    Outcome<> forEach(const ObjectSchema& schema, const ObjectQuery& query,
                      const std::function<void(const ObjectRow&)>& visit) const;
    // The same as columns, for eachObject(); sameRun as ObjectTable::selectColumns gives it.
    Outcome<> eachRow(const ObjectSchema& schema, const ObjectQuery& query,
                      const std::function<void(const ColumnReader&, bool sameRun)>& visit) const;
    bool readsTiesReversed(const ObjectSchema& schema, const ObjectQuery& query) const;

    // Each object the query selects, in its order, made straight from its columns by the class's
    // mapping (T::mapping()) and handed to visit as a value.
    template <StoredObject T, typename Visit>
    Outcome<> eachObject(const ObjectQuery& query, Visit visit) const
    {
        const bool reversedTies = readsTiesReversed(T::schema(), query);
        std::optional<T> pending; // with ties to turn round: the object read last, until the next shows whether it ties
        QList<T> ties;            // the earlier objects of the pending one's run, as read
        const auto flush = [&] {
            if (!pending) return;
            visit(std::move(*pending));
            for (auto tie = ties.rbegin(); tie != ties.rend(); ++tie) visit(std::move(*tie));
            ties.clear();
            pending.reset();
        };
        const Outcome<> read = eachRow(T::schema(), query, [&](const ColumnReader& columns, bool sameRun) {
            T object = T::mapping().fromColumns(columns);
            if (!reversedTies) return visit(std::move(object));
            if (pending && sameRun) ties.append(std::move(*pending));
            else flush();
            pending = std::move(object);
        });
        if (read.isFailure()) return read;
        flush();
        return read;
    }

    template <StoredObject T>
    Result<QList<T>> objects(const ObjectQuery& query = {}) const
    {
        QList<T> list;
        // Sized up front, so that long lists are not copied as they grow.
        const Result<qint64> expected = count(T::schema(), query);
        if (expected.isFailure()) return Result<QList<T>>::failure(expected.error());
        list.reserve(query.window() ? std::min(expected.value(), query.window()->count) : expected.value());
        Outcome<> read = Outcome<>::success({});
        // A class with a mapping is read straight from its columns.
        if constexpr (requires(const ColumnReader& columns) { T::mapping().fromColumns(columns); })
            read = eachObject<T>(query, [&list](T&& object) { list.append(std::move(object)); });
        else
            read = forEach(T::schema(), query, [&list](const ObjectRow& row) { list.append(T::fromRow(row)); });
        if (read.isFailure()) return Result<QList<T>>::failure(read.error());
        return Result<QList<T>>::success(std::move(list));
    }

    template <StoredObject T>
    Result<std::optional<T>> find(const PropertyValue& key) const
    {
        const Result<std::optional<ObjectRow>> row = find(T::schema(), key);
        if (row.isFailure()) return Result<std::optional<T>>::failure(row.error());
        if (!row.value()) return Result<std::optional<T>>::success(std::nullopt);
        return Result<std::optional<T>>::success(T::fromRow(*row.value()));
    }

private:
    struct Close {
        void operator()(sqlite3* db) const;
    };

    using Connection = std::unique_ptr<sqlite3, Close>;

    ObjectStore(Connection db, ObjectStoreConfiguration configuration, bool readOnly);
    static Result<Connection> connect(const QByteArray& name, int flags, const QString& shown);
    static Result<Connection> openWritable(const ObjectStoreConfiguration& configuration);
    static Result<Connection> openReadOnly(const ObjectStoreConfiguration& configuration);
    std::optional<PlatformError> check(const ObjectSchema& schema) const;
    // A store opened read-only tries to open the file for writing again.
    Outcome<> reopenWritable();

    Connection m_db;
    // On the heap, so that transactions keep a stable reference while the store moves.
    std::unique_ptr<ObjectStoreConfiguration> m_configuration;
    bool m_readOnly = false;
};

} // namespace ornivel
