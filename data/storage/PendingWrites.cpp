#include "data/storage/PendingWrites.h"

#include "platform/core/Diagnostics.h"
#include "platform/dispatch/MainQueue.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QUuid>

#include <algorithm>

namespace ornivel {

namespace {
PendingWrites::RefusalHandler& refusalHandler()
{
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
    : m_attempt(std::move(attempt)), m_origin(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
}

PendingWrites::Written PendingWrites::submit(WriteBatch batch, const QString& function)
{
    Kept write{m_origin, 0, function, std::move(batch)};
    // What is kept goes first, so that writes reach the file in the order they were asked for.
    if (!m_kept.isEmpty() && !makeKept(ObjectStore::Wait::never)) {
        keep(std::move(write));
        return Written::later;
    }
    const Outcome<> made = m_attempt(write.batch, std::nullopt, ObjectStore::Wait::never);
    if (made.isSuccess()) return Written::now;
    if (ObjectStore::heldByAnother(made.error())) {
        keep(std::move(write));
        return Written::later;
    }
    refuse(function, made.error());
    return Written::refused;
}

bool PendingWrites::adopt(QList<KeptWritesJournal::Entry> entries, const QDateTime& since)
{
    if (entries.isEmpty()) return true;
    if (m_kept.isEmpty() || since < m_since) m_since = since;
    m_kept = std::move(entries) + m_kept;
    watchQuit();
    const bool stored = storeKept();
    if (!makeKept(ObjectStore::Wait::never)) scheduleRetry();
    return stored;
}

bool PendingWrites::touches(const ObjectSchema& schema) const
{
    return std::any_of(m_kept.begin(), m_kept.end(), [&schema](const Kept& write) { return write.batch.touches(schema); });
}

void PendingWrites::applyTo(const ObjectSchema& schema, QList<ObjectRow>& storedOrder) const
{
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

bool PendingWrites::makeKept(ObjectStore::Wait wait)
{
    qsizetype made = 0;
    while (!m_kept.isEmpty()) {
        const Kept& first = m_kept.first();
        const Outcome<> result = m_attempt(first.batch, Stamp{first.origin, first.sequence}, wait);
        if (result.isFailure() && ObjectStore::heldByAnother(result.error())) break;
        const Kept write = m_kept.takeFirst();
        ++made;
        if (result.isFailure()) refuse(write.function, result.error());
    }
    // What was made is marked in the database, so a journal that still lists it is safe; it is
    // written again only to stay short.
    if (made > 0 && storeKept() && m_kept.isEmpty() && m_drained) m_drained();
    if (!m_kept.isEmpty()) return false;
    m_retryDelay = kFirstRetrySeconds;
    return true;
}

void PendingWrites::keep(Kept write)
{
    Diagnostics::log(write.function, QStringLiteral("another program holds the database; the change is kept and written once it lets go"));
    write.sequence = ++m_lastSequence;
    if (m_kept.isEmpty()) m_since = QDateTime::currentDateTimeUtc();
    m_kept.append(std::move(write));
    storeKept();
    watchQuit();
    scheduleRetry();
}

void PendingWrites::watchQuit()
{
    if (m_quitWatched || !QCoreApplication::instance()) return;
    m_quitWatched = true;
    QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &m_context, [this] { finish(); });
}

bool PendingWrites::storeKept()
{
    if (m_journal.isEmpty()) return m_stored = false;
    if (m_kept.isEmpty()) {
        if (QFile::exists(m_journal) && !QFile::remove(m_journal))
            Diagnostics::log(QStringLiteral("PendingWrites"), QStringLiteral("%1 cannot be removed; the changes in it are already written")
                                                                  .arg(QDir::toNativeSeparators(m_journal)));
        return m_stored = true;
    }
    const Outcome<> written = KeptWritesJournal::write(m_journal, {m_since, m_kept});
    if (written.isFailure() && m_stored)
        Diagnostics::log(m_kept.last().function, QStringLiteral("the kept changes cannot be stored in %1 (%2); they are lost if the program ends before the database lets go")
                                                     .arg(QDir::toNativeSeparators(m_journal), written.error().message));
    return m_stored = written.isSuccess();
}

void PendingWrites::scheduleRetry()
{
    if (m_retryScheduled) return;
    m_retryScheduled = true;
    MainQueue::asyncAfter(m_retryDelay, &m_context, [this] {
        m_retryScheduled = false;
        if (makeKept(ObjectStore::Wait::never)) return;
        m_retryDelay = std::min(m_retryDelay * 2, kLongestRetrySeconds);
        scheduleRetry();
    });
}

int PendingWrites::finish()
{
    // One wait for the whole of it: a file still held after a second is held for longer.
    if (makeKept(ObjectStore::Wait::briefly)) return 0;
    if (m_stored || storeKept()) {
        Diagnostics::log(QStringLiteral("PendingWrites"),
                         QStringLiteral("the database is still held by another program; %1 kept in %2 %3 written at the next start")
                             .arg(KeptWritesJournal::changes(count()), QDir::toNativeSeparators(m_journal),
                                  count() == 1 ? QStringLiteral("is") : QStringLiteral("are")));
        m_kept.clear();
        return 0;
    }
    const int lost = count();
    dropKept(QStringLiteral("the database could not be written before the program ended"));
    return lost;
}

void PendingWrites::discard(const QString& why)
{
    if (m_kept.isEmpty()) return;
    if (m_stored) {
        Diagnostics::log(QStringLiteral("PendingWrites"), QStringLiteral("%1; %2 kept for the database stay in %3")
                                                              .arg(why, KeptWritesJournal::changes(count()), QDir::toNativeSeparators(m_journal)));
        m_kept.clear();
        return;
    }
    dropKept(why);
}

void PendingWrites::dropKept(const QString& why)
{
    for (const Kept& write : m_kept) Diagnostics::log(write.function, QStringLiteral("%1; the change is lost").arg(why));
    m_kept.clear();
}

} // namespace ornivel
