/*
 * Tries each write batch at once and, when another program holds the database, queues it in memory
 * and in a journal until a later try gets through. The next submit, adopt, the retry timer and the
 * last try at quit drain that one queue through makeKept, which starts at the oldest write and
 * stops at the first one still held off. A write must be in the journal before it counts as kept,
 * and a failed append or sync takes it out of the queue again.
 */
#include "data/storage/PendingWrites.h"

#include "platform/core/Diagnostics.h"
#include "platform/dispatch/MainQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>

namespace ornivel {

namespace {
PendingWrites::RefusalHandler& refusalHandler()
{
    // One handler serves every PendingWrites object, and being local to the function it is
    // constructed on first use. Until one is set it is empty, and a refusal is then only logged.
    static PendingWrites::RefusalHandler handler;
    return handler;
}

void refuse(const QString& function, const PlatformError& error)
{
    Diagnostics::log(function, error.message);
    if (refusalHandler()) refusalHandler()(function, error);
}
} // namespace

void PendingWrites::setRefusalHandler(RefusalHandler handler)
{
    refusalHandler() = std::move(handler);
}

PendingWrites::PendingWrites(Attempt attempt)
    : m_attempt(std::move(attempt)),
      m_origin(QUuid::createUuid().toString(QUuid::WithoutBraces)),
      m_file(&m_context, [this](const KeptWritesFile::Stamps& writes, const PlatformError& error) { syncFailed(writes, error); })
{
}

PendingWrites::Written PendingWrites::submit(WriteBatch batch, const QString& function)
{
    Kept write{m_origin, 0, function, std::move(batch)};
    // Moves the write out, so it may run once at most; each path below returns straight after
    // calling it. The messages use the caller's function name, which the move leaves intact.
    const auto keepOrRefuse = [this, &write, &function] {
        const Outcome<> kept = keep(std::move(write));
        if (kept.isSuccess()) return Written::later;
        refuse(function, PlatformError{kept.error().domain, kept.error().code,
                                       QStringLiteral("another program holds the database and the change cannot be kept in %1 (%2); it is not made")
                                           .arg(QDir::toNativeSeparators(journal()), kept.error().message)});
        return Written::refused;
    };
    // What is kept goes first, so that writes reach the file in the order they were asked for.
    if (!m_kept.isEmpty() && !makeKept(ObjectStore::Wait::never)) return keepOrRefuse();
    // A direct try carries no stamp, because no journal lists this write and so no later start
    // could make it a second time.
    const Result<bool> made = m_attempt(write.batch, std::nullopt, ObjectStore::Wait::never);
    if (made.isSuccess()) return Written::now;
    if (ObjectStore::heldByAnother(made.error())) return keepOrRefuse();
    refuse(function, made.error());
    return Written::refused;
}

PendingWrites::Adopted PendingWrites::adopt(QList<KeptWritesJournal::Entry> entries, const QDateTime& since)
{
    Adopted adopted;
    if (entries.isEmpty()) return adopted;
    // The earlier of the two times wins, so the journal's start time covers its oldest write. With
    // nothing kept yet, m_since means nothing and is simply replaced.
    if (m_kept.isEmpty() || since < m_since) m_since = since;
    // The entries keep the origin and sequence of the run that kept them. Stamping them anew would
    // stop the database from recognising those it has already made.
    m_kept = std::move(entries) + m_kept;
    watchQuit();
    // Unstored here, they are still in the journals they came from, which then stay.
    const Outcome<> stored = storeKept();
    adopted.stored = stored.isSuccess();
    if (!adopted.stored)
        Diagnostics::log(QStringLiteral("PendingWrites"), QStringLiteral("the changes earlier runs kept cannot be stored in %1 (%2); their own journals keep them")
                                                              .arg(QDir::toNativeSeparators(journal()), stored.error().message));
    if (!makeKept(ObjectStore::Wait::never, &adopted)) scheduleRetry();
    return adopted;
}

bool PendingWrites::touches(const ObjectSchema& schema) const
{
    return std::any_of(m_kept.begin(), m_kept.end(), [&schema](const Kept& write) { return write.batch.touches(schema); });
}

void PendingWrites::applyTo(const ObjectSchema& schema, QList<ObjectRow>& storedOrder) const
{
    // Oldest first matters here: when two kept writes change the same object, the later one must
    // have the last word, as it will in the database.
    for (const Kept& write : m_kept) write.batch.applyTo(schema, storedOrder);
}

QList<WriteBatch::Change> PendingWrites::changesOf(const ObjectSchema& schema) const
{
    QList<WriteBatch::Change> changes;
    for (const Kept& write : m_kept) {
        for (const WriteBatch::Change& change : write.batch.changes()) {
            if (change.schema->className() == schema.className()) changes.append(change);
        }
    }
    return changes;
}

// Also true when nothing was kept to begin with. A refused write leaves the queue like a made one,
// so it does not block those behind it; a held database leaves the write at the front for the next
// try.
bool PendingWrites::makeKept(ObjectStore::Wait wait, Adopted* adopted)
{
    qsizetype taken = 0;
    bool refusedAny = false;
    while (!m_kept.isEmpty()) {
        const Kept& first = m_kept.first();
        const Result<bool> result = m_attempt(first.batch, Stamp{first.origin, first.sequence}, wait);
        if (result.isFailure() && ObjectStore::heldByAnother(result.error())) break;
        // This ends the life of the reference first, so the function name is read from this copy
        // from here on.
        const Kept write = m_kept.takeFirst();
        ++taken;
        if (result.isSuccess()) {
            // A false value means an earlier run had already made the write, so it counts neither
            // as made nor as refused.
            if (adopted && result.value()) ++adopted->made;
            continue;
        }
        refusedAny = true;
        if (adopted) {
            Diagnostics::log(write.function, result.error().message);
            ++adopted->refused;
        } else {
            refuse(write.function, result.error());
        }
    }
    // What was made is marked in the database, so a journal that still lists it is safe, and it
    // stays as it is until nothing is kept; a refused write, not marked, is taken out of it.
    if (taken > 0 && (m_kept.isEmpty() || refusedAny)) {
        storeKept();
        if (m_kept.isEmpty() && m_drained && !QFileInfo::exists(journal())) m_drained();
    }
    if (!m_kept.isEmpty()) return false;
    m_retryDelay = kFirstRetrySeconds;
    return true;
}

Outcome<> PendingWrites::keep(Kept write)
{
    const QString function = write.function;
    const QDateTime since = m_since;
    // Sequences start at 1 and a number is not given out again, even when the journal then fails
    // to take the write.
    write.sequence = ++m_lastSequence;
    if (m_kept.isEmpty()) m_since = QDateTime::currentDateTimeUtc();
    m_kept.append(std::move(write));
    // The list passed already includes the new write, which is why a failure has to take it off
    // again and put the old start time back.
    if (const Outcome<> stored = m_file.append(m_since, m_kept); stored.isFailure()) {
        // The journal on disk is as it was, without this write, and so is what is kept.
        m_kept.removeLast();
        m_since = since;
        return stored;
    }
    Diagnostics::log(function, QStringLiteral("another program holds the database; the change is kept and written once it lets go"));
    watchQuit();
    scheduleRetry();
    return Outcome<>::success({});
}

void PendingWrites::watchQuit()
{
    // Without an application object nothing is connected and the flag stays false, so the next
    // kept write tries again. Once set, the flag keeps finish from being connected twice.
    if (m_quitWatched || !QCoreApplication::instance()) return;
    m_quitWatched = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &m_context, [this] { finish(); });
}

Outcome<> PendingWrites::storeKept()
{
    if (journal().isEmpty())
        return Outcome<>::failure(PlatformError{QStringLiteral("PendingWrites"), 0, QStringLiteral("there is no journal to keep it in")});
    // A journal that cannot be removed still counts as success, since its writes are marked in the
    // database and a next start skips them.
    if (m_kept.isEmpty()) {
        if (!m_file.remove())
            Diagnostics::log(QStringLiteral("PendingWrites"), QStringLiteral("%1 cannot be removed; the changes in it are already written, and marked so")
                                                                  .arg(QDir::toNativeSeparators(journal())));
        return Outcome<>::success({});
    }
    return m_file.replace({m_since, m_kept});
}

void PendingWrites::syncFailed(const KeptWritesFile::Stamps& writes, const PlatformError& error)
{
    QList<Kept> lost;
    // The index moves on only when the entry stays. Taking out index 1 of three shifts the last
    // entry to index 1, where it must be looked at next. Matching goes by stamp, as positions may
    // have changed since the sync began.
    for (qsizetype i = 0; i < m_kept.size();) {
        if (writes.contains(std::pair{m_kept[i].origin, m_kept[i].sequence})) lost.append(m_kept.takeAt(i));
        else ++i;
    }
    // Made meanwhile, they are in the database and need no journal.
    if (lost.isEmpty()) return;
    // Written again without them, the journal makes none of them at a next start.
    if (const Outcome<> stored = storeKept(); stored.isFailure())
        Diagnostics::log(QStringLiteral("PendingWrites"), QStringLiteral("%1 cannot be written again (%2); a next start may make the changes said not saved")
                                                              .arg(QDir::toNativeSeparators(journal()), stored.error().message));
    for (const Kept& write : lost)
        refuse(write.function, PlatformError{error.domain, error.code,
                                             QStringLiteral("another program holds the database and the change cannot be kept on the disk (%1); it is not made")
                                                 .arg(error.message)});
}

void PendingWrites::scheduleRetry()
{
    // One timer at a time is enough, as each try goes through the whole queue. The flag is cleared
    // before the try so that a failure can set the next timer.
    if (m_retryScheduled) return;
    m_retryScheduled = true;
    MainQueue::asyncAfter(m_retryDelay, &m_context, [this] {
        m_retryScheduled = false;
        if (makeKept(ObjectStore::Wait::never)) return;
        // The waits run 2, 4, 8, 16, 32 and then 60 seconds, since 64 is over the cap. Emptying
        // the queue sets the wait back to 2.
        m_retryDelay = std::min(m_retryDelay * 2, kLongestRetrySeconds);
        scheduleRetry();
    });
}

int PendingWrites::finish()
{
    // What is on its way to the disk gets there first, so the journal left holds every kept write.
    m_file.waitForSyncs();
    // One wait for the whole of it: a file still held after a second is held for longer.
    if (makeKept(ObjectStore::Wait::briefly)) return 0;
    Diagnostics::log(QStringLiteral("PendingWrites"),
                     QStringLiteral("the database is still held by another program; %1 kept in %2 %3 written at the next start")
                         .arg(KeptWritesJournal::changes(count()), QDir::toNativeSeparators(journal()),
                              count() == 1 ? QStringLiteral("is") : QStringLiteral("are")));
    // Cleared after the message, which still needs the count. A retry timer that fires later finds
    // nothing to make.
    m_kept.clear();
    m_file.close();
    return 0;
}

void PendingWrites::discard(const QString& why)
{
    // A sync that fails is told while the writes it held are still kept.
    m_file.waitForSyncs();
    m_file.close();
    if (m_kept.isEmpty()) return;
    Diagnostics::log(QStringLiteral("PendingWrites"), QStringLiteral("%1; %2 kept for the database stay in %3")
                                                          .arg(why, KeptWritesJournal::changes(count()), QDir::toNativeSeparators(journal())));
    m_kept.clear();
}

} // namespace ornivel
