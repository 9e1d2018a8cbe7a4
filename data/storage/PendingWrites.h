#pragma once

#include "data/storage/KeptWritesFile.h"
#include "data/storage/KeptWritesJournal.h"
#include "platform/core/Result.h"
#include "platform/objectstore/ObjectStore.h"
#include "platform/objectstore/WriteBatch.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

namespace ornivel {

// How the program writes its database: every write goes through here, in the order it is asked
// for. A write never waits for another program on the main thread. One that cannot be made
// because another program holds the file is kept, with every write after it, and made on a retry
// that begins a few seconds later and waits longer each time it fails again, up to a minute, or
// before the next write if that comes first; reads meanwhile are shown what the kept writes will
// change (applyTo). A write that cannot be made otherwise (the database refuses it, cannot be
// opened, is read-only or on a full disk) is dropped and said: logged, and told to the refusal
// handler, which shows it on screen; the screen keeps showing what is stored.
//
// What is kept is stored as it is kept, in the journal beside the database (KeptWritesJournal),
// each write stamped with this run and its place in the run's order; the journal goes once
// nothing is kept. The write is in the journal file when submit() returns, so a kill after it
// loses nothing; its sync to the disk follows on the journal's thread (KeptWritesFile), and the
// main thread never waits for it but at quit. When the application quits, what is on its way to
// the disk gets there, then what is kept gets one last try that waits a second at most; what
// still cannot be written stays in the journal for the next start, which makes it before
// anything else (adopt). A write the journal cannot take (a full disk, or a sync that fails) is
// not kept in memory alone: it is refused and said like one the database refuses.
class PendingWrites {
public:
    enum class Written { now, later, refused };
    // Which kept write a transaction makes: the database marks the last one of each run it made.
    struct Stamp {
        QString origin;
        qint64 sequence = 0;
    };
    // Makes one batch as one write transaction. A stamped one is made only when the database has
    // not made it yet, and marked made in the same transaction: false when it had been made.
    using Attempt = std::function<Result<bool>(const WriteBatch& batch, const std::optional<Stamp>& stamp, ObjectStore::Wait wait)>;
    // What became of the writes an earlier run kept, as this run took them.
    struct Adopted {
        bool stored = true;      // this run's journal holds them, so the earlier ones may go
        qsizetype made = 0;      // made now; not those the database had made already
        qsizetype refused = 0;   // the database refused them: said by the start, not one by one
    };
    // Told of each write the database refused, on the main thread.
    using RefusalHandler = std::function<void(const QString& function, const PlatformError& error)>;

    explicit PendingWrites(Attempt attempt);
    PendingWrites(const PendingWrites&) = delete;
    PendingWrites& operator=(const PendingWrites&) = delete;

    // This run's id in the stamps and the journal's name.
    const QString& origin() const { return m_origin; }
    // Where what is kept is stored; with none, nothing can be kept.
    void setJournal(const QString& path) { m_file.setPath(path); }
    // Told when every kept write is made and this run's journal is gone: its marks serve no more.
    // A journal that cannot be removed keeps them, so that the next start skips its writes.
    void setDrainedHandler(std::function<void()> handler) { m_drained = std::move(handler); }
    const QString& journal() const { return m_file.path(); }

    Written submit(WriteBatch batch, const QString& function);
    // Takes the writes that earlier runs kept, in their order, ahead of everything, stores them in
    // this run's journal and tries them at once. When they could not be stored there, the
    // journals they came from must stay.
    Adopted adopt(QList<KeptWritesJournal::Entry> entries, const QDateTime& since);

    // How many writes are kept.
    int count() const { return int(m_kept.size()); }
    bool touches(const ObjectSchema& schema) const;
    // Changes the class's objects as read, in stored order, as the kept writes will.
    void applyTo(const ObjectSchema& schema, QList<ObjectRow>& storedOrder) const;
    // The kept changes of the class, oldest first.
    QList<WriteBatch::Change> changesOf(const ObjectSchema& schema) const;

    // The last try; gives how many writes are lost: none, as each kept one is in a journal.
    int finish();
    // Lets go of what is kept: the writes were for a database no longer used; the journals keep them.
    void discard(const QString& why);

    static void setRefusalHandler(RefusalHandler handler);

    static constexpr double kFirstRetrySeconds = 2;
    static constexpr double kLongestRetrySeconds = 60;

private:
    using Kept = KeptWritesJournal::Entry;

    // Makes what is kept, oldest first, until one cannot be made for now; true when none is left.
    // Counts into adopted when given, and leaves its refusals to the start to say.
    bool makeKept(ObjectStore::Wait wait, Adopted* adopted = nullptr);
    // Keeps the write once the journal holds it; the journal's failure otherwise.
    Outcome<> keep(Kept write);
    void watchQuit();
    // Writes the journal whole with what is kept (removes it when nothing is).
    Outcome<> storeKept();
    // The sync of these writes failed: they are refused, and the journal written without them.
    void syncFailed(const KeptWritesFile::Stamps& writes, const PlatformError& error);
    void scheduleRetry();

    Attempt m_attempt;
    std::function<void()> m_drained;
    QString m_origin;
    qint64 m_lastSequence = 0;
    QDateTime m_since;
    QList<Kept> m_kept;
    double m_retryDelay = kFirstRetrySeconds;
    bool m_retryScheduled = false;
    bool m_quitWatched = false;
    // Retries and the last try end with the writes.
    QObject m_context;
    // After the context, so that its syncs end first.
    KeptWritesFile m_file;
};

} // namespace ornivel
