#pragma once

#include "data/storage/LocalStorageFactory.h"
#include "platform/core/Result.h"
#include "platform/objectstore/ObjectStore.h"

#include <QObject>

namespace ornivel {

class LocalStorageManager;

// Records the prompts the user generates from, at most one entry per exact text.
//
// A save never waits for the database. A prompt that cannot be written for now (another program
// holds the database, the disk is full or read-only) is kept, in order, and written before the
// next prompt of the session and on a retry that begins a few seconds later and waits longer each
// time it fails again, up to a minute. Nothing is dropped but what the database itself refuses.
class PromptHistoryManager {
public:
    static PromptHistoryManager& shared();

    PromptHistoryManager(LocalStorageFactory& factory, LocalStorageManager& manager,
                         LocalStorageFactory::Clock clock = &QDateTime::currentDateTimeUtc);

    // The empty text is not recorded; any other text is recorded as it stands (not trimmed). A
    // text already stored moves to the top of the newest-first history with its first id.
    // False when it was not recorded now (it may be kept for later: see above).
    bool savePrompt(const QString& text);
    // Re-stamps the stored entry with the prompt's id with the current time, so that it moves to
    // the top. An entry no longer stored is not written back. False when nothing was written.
    bool updatePrompt(const PromptData& prompt);

    // How many prompts wait to be written.
    int pendingCount() const { return int(m_pending.size()); }

    static constexpr double kFirstRetrySeconds = 2;
    static constexpr double kLongestRetrySeconds = 60;

private:
    struct Pending {
        QString text;
        QDateTime time;
    };

    bool keep(Pending prompt);
    // Adds the text, or re-stamps its stored entry, with the time.
    Outcome<> record(const Pending& prompt);
    Outcome<> restamp(const PromptData& prompt, const QDateTime& time);
    // Writes what waits, oldest first, until one cannot be written for now; true when none waits.
    bool writePending();
    void queue(Pending prompt);
    void scheduleRetry();

    LocalStorageFactory& m_factory;
    LocalStorageManager& m_manager;
    LocalStorageFactory::Clock m_clock;
    QList<Pending> m_pending;
    double m_retryDelay = kFirstRetrySeconds;
    bool m_retryScheduled = false;
    // Retries end with the manager.
    QObject m_retryContext;
};

} // namespace ornivel
