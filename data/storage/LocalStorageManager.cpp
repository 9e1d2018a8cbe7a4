/*
 * Owns the database connection and the queue of writes that wait while the database cannot take
 * them. A batch goes from write() into m_pending, which calls back attempt() to make it in one
 * transaction; a batch that has to wait is listed in this run's journal file. Reads lay the
 * waiting changes over the stored rows and so show each class as it will be. A kept write leaves a
 * mark in the database when it is made, by which resumeKeptWrites() can take up earlier runs'
 * journals without making a write twice.
 */
#include "data/storage/LocalStorageManager.h"

#include "data/storage/KeptWritesJournal.h"
#include "data/storage/KeptWritesView.h"
#include "data/storage/StoredKeptWriteMark.h"
#include "platform/core/Diagnostics.h"
#include "platform/files/FileSetAside.h"
#include "platform/objectstore/RowSelection.h"
#include "platform/objectstore/WriteTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace ornivel {

namespace {

const QString kResume = QStringLiteral("resumeKeptWrites()");

} // namespace

LocalStorageManager& LocalStorageManager::shared()
{
    // Only this shared manager follows the default configuration; one built through the public
    // constructor stays with the configuration it was given.
    static LocalStorageManager manager(ObjectStoreConfiguration::defaultConfiguration(), Follows::theDefault);
    return manager;
}

LocalStorageManager::LocalStorageManager(ObjectStoreConfiguration configuration)
    : LocalStorageManager(std::move(configuration), Follows::itsConfiguration)
{
}

LocalStorageManager::LocalStorageManager(ObjectStoreConfiguration configuration, Follows follows)
    : m_configuration(std::move(configuration)),
      m_classes(m_configuration.classes),
      m_follows(follows),
      m_pending([this](const WriteBatch& batch, const std::optional<PendingWrites::Stamp>& stamp, ObjectStore::Wait wait) {
          return attempt(batch, stamp, wait);
      })
{
    // The path is built from the database file and this run's origin, so each run writes a journal
    // of its own and can tell it from the others.
    m_pending.setJournal(KeptWritesJournal::pathFor(m_configuration.filePath, m_pending.origin()));
    m_pending.setDrainedHandler([this] {
        // Its journal gone, this run's mark goes too; one left by a failure here is cleared at a start.
        if (ObjectStore* store = database()) {
            const PropertyValue origin = m_pending.origin();
            store->write([&origin](WriteTransaction& transaction) { transaction.remove(StoredKeptWriteMark::schema(), origin); },
                         ObjectStore::Wait::never);
        }
    });
    // Opens at once, so that a failure is logged early; it is not final, since later calls try
    // again.
    database();
}

void LocalStorageManager::followDefault()
{
    if (m_follows != Follows::theDefault) return;
    ObjectStoreConfiguration installed = ObjectStoreConfiguration::defaultConfiguration();
    // With the same file, version and classes the connection and the waiting writes are kept; a
    // difference in one of them is enough to change over.
    if (installed.filePath == m_configuration.filePath && installed.schemaVersion == m_configuration.schemaVersion &&
        installed.classes == m_configuration.classes)
        return;
    // The waiting writes were meant for the old database, so they are dropped before the
    // configuration changes; left in the queue, they would be made in the new one.
    m_pending.discard(QStringLiteral("another database is in use"));
    m_database.reset();
    m_configuration = std::move(installed);
    m_classes = m_configuration.classes;
    m_pending.setJournal(KeptWritesJournal::pathFor(m_configuration.filePath, m_pending.origin()));
}

ObjectStore* LocalStorageManager::database()
{
    followDefault();
    // The pointer leads into m_database and dies when followDefault() resets it, so callers fetch
    // it anew and do not store it.
    if (m_database) return &*m_database;
    Result<ObjectStore> opened = ObjectStore::open(m_configuration);
    if (opened.isFailure()) {
        // Kept because the null pointer returned below says nothing of the cause; attempt() hands
        // this error on.
        m_openError = opened.error();
        log(QStringLiteral("LocalStorageManager"), m_openError);
        return nullptr;
    }
    m_database.emplace(std::move(opened).value());
    return &*m_database;
}

LocalStorageManager::Written LocalStorageManager::write(WriteBatch batch, const QString& function)
{
    // A change of database is dealt with before the batch is submitted, since followDefault()
    // discards whatever waits in the queue.
    followDefault();
    return m_pending.submit(std::move(batch), function);
}

// Gives true when the batch was made now, false when its mark shows it was made earlier, and a
// failure when the database could not take it. A batch without a stamp is applied with no look at
// the marks.
Result<bool> LocalStorageManager::attempt(const WriteBatch& batch, const std::optional<PendingWrites::Stamp>& stamp,
                                          ObjectStore::Wait wait)
{
    ObjectStore* store = database();
    if (!store) return Result<bool>::failure(m_openError);
    // The marks' table is made with the first kept write, so a database that never had one
    // holds the app's classes alone.
    if (stamp) {
        if (const Outcome<> marks = store->addClass(StoredKeptWriteMark::schema(), wait); marks.isFailure())
            return Result<bool>::failure(marks.error());
    }
    bool made = true;
    const Outcome<> written = store->write(
        [&](WriteTransaction& transaction) {
            if (stamp) {
                // The mark is read and written in the same transaction as the batch, so both reach
                // the database or neither does. In separate transactions, a crash between them
                // could leave a write made but unmarked, to be made again at the next start.
                const Result<std::optional<ObjectRow>> mark = transaction.find(StoredKeptWriteMark::schema(), stamp->origin);
                if (mark.isFailure()) return transaction.fail(mark.error());
                // Made before the journal that lists it could be removed.
                if (mark.value() && StoredKeptWriteMark::fromRow(*mark.value()).sequence >= stamp->sequence) {
                    // With a mark at 7, the stamps 5 and 7 end here and 8 goes on. This holds only
                    // while the writes of one origin are made in rising sequence.
                    made = false;
                    return;
                }
            }
            // The batch comes first, and its mark is added only if nothing in it failed.
            batch.applyTo(transaction);
            if (stamp && !transaction.failed()) transaction.addOrUpdate(StoredKeptWriteMark{stamp->origin, stamp->sequence});
        },
        wait);
    if (written.isFailure()) return Result<bool>::failure(written.error());
    return Result<bool>::success(made);
}

// Collects the journals of earlier runs, joins their entries in order of age and hands them to
// m_pending, which makes them or keeps them waiting. The old files go only after that, and the
// marks last of all.
EarlierChangesNotMade LocalStorageManager::resumeKeptWrites()
{
    followDefault();
    EarlierChangesNotMade notMade;
    struct Found {
        QString path;
        KeptWritesJournal::Contents contents;
    };
    QList<Found> found;
    for (const QString& path : KeptWritesJournal::find(m_configuration.filePath)) {
        // This run's own journal lists writes that m_pending already has; adopting it would queue
        // them a second time.
        if (path == m_pending.journal()) continue;
        QString why;
        std::optional<KeptWritesJournal::Contents> contents = KeptWritesJournal::read(path, m_classes, &why);
        if (contents) {
            if (contents->lastCutShort) {
                // Its line was on its way to the disk when the machine went down.
                ++notMade.counted;
                Diagnostics::log(kResume, QStringLiteral("the last change an earlier run kept in %1 was cut short; it is not made")
                                              .arg(QDir::toNativeSeparators(path)));
            }
            // The entries read from a journal with a cut-off last line are still taken up.
            found.append({path, std::move(*contents)});
            continue;
        }
        ++notMade.unreadJournals;
        const std::optional<QString> aside = FileSetAside::setAside(path);
        Diagnostics::log(kResume, aside ? QStringLiteral("the changes an earlier run kept in %1 cannot be read (%2); set aside as %3, they are not made")
                                              .arg(QDir::toNativeSeparators(path), why, QDir::toNativeSeparators(*aside))
                                        : QStringLiteral("the changes an earlier run kept in %1 cannot be read (%2), nor the file set aside; they are not made")
                                              .arg(QDir::toNativeSeparators(path), why));
    }
    if (found.isEmpty()) return notMade;
    // Later runs must come last: if journals from 9:00 and 10:00 both change one object, the
    // change of 10:00 has to stand. Journals of the same time keep the order in which they were
    // found.
    std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.contents.since < b.contents.since; });
    QList<KeptWritesJournal::Entry> entries;
    // From here on only the path and the start time of each journal are used, its entries having
    // been moved out.
    for (Found& journal : found) entries += std::move(journal.contents.entries);
    const PendingWrites::Adopted adopted = m_pending.adopt(std::move(entries), found.first().contents.since);
    notMade.counted = adopted.refused;
    // Once this run's journal holds them, the earlier ones go; until then they stay, and their
    // writes, marked in the database as they are made, are not made twice.
    if (!adopted.stored) return notMade;
    for (const Found& journal : found) {
        // A file that is already gone is no failure and is not logged.
        if (!QFile::remove(journal.path) && QFileInfo::exists(journal.path))
            Diagnostics::log(kResume, QStringLiteral("%1 cannot be removed; the changes in it are made or kept, and marked so when made")
                                          .arg(QDir::toNativeSeparators(journal.path)));
    }
    // While writes still wait, the marks are left alone.
    if (m_pending.count() > 0) {
        Diagnostics::log(kResume, QStringLiteral("%1 that an earlier run kept wait for the database, which another program holds")
                                      .arg(KeptWritesJournal::changes(m_pending.count())));
        return notMade;
    }
    Diagnostics::log(kResume, QStringLiteral("made %1 that an earlier run kept").arg(KeptWritesJournal::changes(adopted.made)));
    clearMarksOnceNoJournalIsLeft();
    return notMade;
}

// Marks serve only to recognise writes listed in a journal, so they can go when no journal is
// left, and not before.
void LocalStorageManager::clearMarksOnceNoJournalIsLeft()
{
    // A journal left over (one that could not be removed) still names its writes.
    if (!KeptWritesJournal::find(m_configuration.filePath).isEmpty()) return;
    ObjectStore* store = database();
    // The marks' table may not exist yet, so it is added before it is emptied. Neither step waits
    // for a held database, and marks left by a failure can be cleared at a later start.
    if (store && store->addClass(StoredKeptWriteMark::schema(), ObjectStore::Wait::never).isSuccess())
        store->write([](WriteTransaction& transaction) { transaction.removeAll(StoredKeptWriteMark::schema()); }, ObjectStore::Wait::never);
}

// Counts the objects that will match once the waiting writes are made. Only the query's conditions
// are used; its order plays no part.
qint64 LocalStorageManager::pendingCount(const ObjectSchema& schema, const ObjectQuery& query, const QString& function)
{
    const QList<WriteBatch::Change> changes = m_pending.changesOf(schema);
    const KeptWritesView view(schema, changes, query.conditions());
    // When the view cannot give the count over the waiting changes itself, the matching rows are
    // fetched and counted; a failure there is already logged and gives 0.
    if (!view.overlaysCount()) {
        ObjectQuery conditions;
        for (const ObjectQuery::Condition& condition : query.conditions()) conditions.where(condition.property, condition.value);
        const std::optional<QList<ObjectRow>> rows = pendingView(schema, conditions, function);
        return rows ? rows->size() : 0;
    }
    const Result<qint64> counted = view.count(database());
    if (counted.isFailure()) {
        log(function, counted.error());
        return 0;
    }
    return counted.value();
}

// With no waiting change to the class the database picks out the keys itself, without the rows
// being loaded; otherwise the rows are built in full and the keys taken from them.
QList<PropertyValue> LocalStorageManager::keysEvery(const ObjectSchema& schema, const ObjectQuery& query, qint64 every,
                                                   const QString& function)
{
    QList<PropertyValue> keys;
    if (m_pending.touches(schema)) {
        // Kept writes move objects among the places: the keys are taken from the class as it will be.
        const PropertySchema* primaryKey = schema.primaryKey();
        const std::optional<QList<ObjectRow>> rows = pendingView(schema, query, function);
        if (!primaryKey || !rows) return keys;
        // At least 1, as a step of 0 would never end the loop.
        const qint64 stride = std::max<qint64>(1, every);
        // Places count from 1: ten rows with a step of 3 give the places 3, 6 and 9, at the
        // indexes 2, 5 and 8.
        for (qint64 place = stride; place <= rows->size(); place += stride) keys.append(rows->at(place - 1).value(primaryKey->name));
        return keys;
    }
    ObjectStore* store = database();
    if (!store) return keys;
    Result<QList<PropertyValue>> read = store->keysEvery(schema, query, every);
    if (read.isFailure()) {
        log(function, read.error());
        return keys;
    }
    return std::move(read).value();
}

// Gives the query's rows as they will be after the waiting writes, through the view where it can
// answer the query, else by changing the rows in memory. None means a failed read, already logged.
std::optional<QList<ObjectRow>> LocalStorageManager::pendingView(const ObjectSchema& schema, const ObjectQuery& query,
                                                                 const QString& function)
{
    const QList<WriteBatch::Change> changes = m_pending.changesOf(schema);
    const KeptWritesView view(schema, changes, query.conditions());
    if (view.overlays(query)) {
        Result<QList<ObjectRow>> rows = view.select(database(), query);
        if (rows.isFailure()) {
            log(function, rows.error());
            return std::nullopt;
        }
        return std::move(rows).value();
    }
    // The class as it will be, in stored order; the query is then answered over it.
    QList<ObjectRow> rows;
    // Without a database the rows start out empty, and the result is built from the waiting writes
    // alone.
    if (ObjectStore* store = database()) {
        ObjectQuery conditions;
        // Only the conditions go to the database. A window applied there would be cut too early:
        // of the first ten rows a waiting deletion may remove one, and the eleventh would be
        // missing.
        for (const ObjectQuery::Condition& condition : query.conditions()) conditions.where(condition.property, condition.value);
        Result<QList<ObjectRow>> stored = store->objects(schema, conditions);
        if (stored.isFailure()) {
            log(function, stored.error());
            return std::nullopt;
        }
        rows = std::move(stored).value();
    }
    // The changes go in before the selection, so that sorting and windowing see the changed rows.
    m_pending.applyTo(schema, rows);
    return RowSelection::select(schema, query, std::move(rows));
}

void LocalStorageManager::log(const QString& function, const PlatformError& error)
{
    Diagnostics::log(function, error.message);
}

} // namespace ornivel
