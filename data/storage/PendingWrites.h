#pragma once

#include "platform/core/Result.h"
#include "platform/objectstore/ObjectStore.h"
#include "platform/objectstore/WriteBatch.h"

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
// handler, which shows it on screen; the screen keeps showing what is stored. When the
// application quits, what is kept gets one last try that waits a second at most; what still
// cannot be written is logged as lost.
class PendingWrites {
public:
    enum class Written { now, later, refused };
    // Makes one batch as one write transaction.
    using Attempt = std::function<Outcome<>(const WriteBatch& batch, ObjectStore::Wait wait)>;
    // Told of each write the database refused, on the main thread.
    using RefusalHandler = std::function<void(const QString& function, const PlatformError& error)>;

    explicit PendingWrites(Attempt attempt);
    PendingWrites(const PendingWrites&) = delete;
    PendingWrites& operator=(const PendingWrites&) = delete;

    Written submit(WriteBatch batch, const QString& function);

    // How many writes are kept.
    int count() const { return int(m_kept.size()); }
    bool touches(const ObjectSchema& schema) const;
    // Changes the class's objects as read, in stored order, as the kept writes will.
    void applyTo(const ObjectSchema& schema, QList<ObjectRow>& storedOrder) const;

    // The last try; gives how many writes are lost.
    int finish();
    // Lets go of what is kept, logged as lost: the writes were for a database no longer used.
    void discard(const QString& why);

    static void setRefusalHandler(RefusalHandler handler);

    static constexpr double kFirstRetrySeconds = 2;
    static constexpr double kLongestRetrySeconds = 60;

private:
    struct Kept {
        WriteBatch batch;
        QString function;
    };

    // Makes the write now; false when it is to be kept.
    bool make(const Kept& write, ObjectStore::Wait wait);
    // Makes what is kept, oldest first, until one cannot be made for now; true when none is left.
    bool makeKept(ObjectStore::Wait wait);
    void keep(Kept write);
    void scheduleRetry();
    void dropKept(const QString& why);

    Attempt m_attempt;
    QList<Kept> m_kept;
    double m_retryDelay = kFirstRetrySeconds;
    bool m_retryScheduled = false;
    bool m_quitWatched = false;
    // Retries and the last try end with the writes.
    QObject m_context;
};

} // namespace ornivel
