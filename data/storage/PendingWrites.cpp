#include "data/storage/PendingWrites.h"

#include "platform/core/Diagnostics.h"
#include "platform/dispatch/MainQueue.h"

#include <QCoreApplication>

#include <algorithm>

namespace ornivel {

namespace {
PendingWrites::RefusalHandler& refusalHandler()
{
    static PendingWrites::RefusalHandler handler;
    return handler;
}
} // namespace

void PendingWrites::setRefusalHandler(RefusalHandler handler)
{
    refusalHandler() = std::move(handler);
}

PendingWrites::PendingWrites(Attempt attempt) : m_attempt(std::move(attempt)) {}

PendingWrites::Written PendingWrites::submit(WriteBatch batch, const QString& function)
{
    Kept write{std::move(batch), function};
    // What is kept goes first, so that writes reach the file in the order they were asked for.
    if (!m_kept.isEmpty() && !makeKept(ObjectStore::Wait::never)) {
        keep(std::move(write));
        return Written::later;
    }
    const Outcome<> made = m_attempt(write.batch, ObjectStore::Wait::never);
    if (made.isSuccess()) return Written::now;
    if (ObjectStore::heldByAnother(made.error())) {
        keep(std::move(write));
        return Written::later;
    }
    Diagnostics::log(function, made.error().message);
    if (refusalHandler()) refusalHandler()(function, made.error());
    return Written::refused;
}

bool PendingWrites::touches(const ObjectSchema& schema) const
{
    return std::any_of(m_kept.begin(), m_kept.end(), [&schema](const Kept& write) { return write.batch.touches(schema); });
}

void PendingWrites::applyTo(const ObjectSchema& schema, QList<ObjectRow>& storedOrder) const
{
    for (const Kept& write : m_kept) write.batch.applyTo(schema, storedOrder);
}

bool PendingWrites::makeKept(ObjectStore::Wait wait)
{
    while (!m_kept.isEmpty()) {
        const Outcome<> made = m_attempt(m_kept.first().batch, wait);
        if (made.isFailure() && ObjectStore::heldByAnother(made.error())) return false;
        const Kept write = m_kept.takeFirst();
        if (made.isFailure()) {
            Diagnostics::log(write.function, made.error().message);
            if (refusalHandler()) refusalHandler()(write.function, made.error());
        }
    }
    m_retryDelay = kFirstRetrySeconds;
    return true;
}

void PendingWrites::keep(Kept write)
{
    Diagnostics::log(write.function, QStringLiteral("another program holds the database; the change is kept and written once it lets go"));
    m_kept.append(std::move(write));
    if (!m_quitWatched && QCoreApplication::instance()) {
        m_quitWatched = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, &m_context, [this] { finish(); });
    }
    scheduleRetry();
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
    const int lost = count();
    dropKept(QStringLiteral("the database could not be written before the program ended"));
    return lost;
}

void PendingWrites::discard(const QString& why)
{
    dropKept(why);
}

void PendingWrites::dropKept(const QString& why)
{
    for (const Kept& write : m_kept) Diagnostics::log(write.function, QStringLiteral("%1; the change is lost").arg(why));
    m_kept.clear();
}

} // namespace ornivel
