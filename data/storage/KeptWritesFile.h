#pragma once

#include "data/storage/KeptWritesJournal.h"
#include "platform/core/Result.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <thread>
#include <utility>

class QObject;

namespace ornivel {

// This run's journal file (KeptWritesJournal) as the writes are kept. A write is added at the
// file's end on the main thread before append() returns: the system has it then, so a kill, a
// signal or a quit after it loses nothing. Getting it onto the disk itself (the sync, which a
// power cut needs and which may take many milliseconds) is done on a thread of the journal's
// own, in the order of the appends; the main thread never waits for it but at the end of a run
// (waitForSyncs). A sync that fails is told on the main thread, naming the writes it held.
class KeptWritesFile {
public:
    // Which writes a failed sync held, as their origin and sequence.
    using Stamps = QList<std::pair<QString, qint64>>;
    using SyncFailed = std::function<void(const Stamps& writes, const PlatformError& error)>;
    // Stands for fdatasync in a test or a benchmark (a slow or a failing disk): 0 or an errno.
    using Sync = std::function<int(int fd)>;

    // Failures are told on the main thread while context lives.
    KeptWritesFile(QObject* context, SyncFailed failed);
    // Waits for the syncs on their way.
    ~KeptWritesFile();
    KeptWritesFile(const KeptWritesFile&) = delete;
    KeptWritesFile& operator=(const KeptWritesFile&) = delete;

    const QString& path() const { return m_path; }
    void setPath(const QString& path);

    // Adds the last of kept at the file's end; when there is no file yet, makes it with every
    // one of kept. A failure (a full disk) leaves the file as it was.
    Outcome<> append(const QDateTime& since, const QList<KeptWritesJournal::Entry>& kept);
    // Writes the file whole (atomically, synced before it returns) with these writes alone.
    Outcome<> replace(const KeptWritesJournal::Contents& contents);
    // Removes the file; false when it is still there.
    bool remove();
    // Lets go of the file, which stays as it is.
    void close();
    // Waits until every sync on its way has ended, and tells the failures now.
    void waitForSyncs();

    static void setSyncForTesting(Sync sync);

private:
    struct Syncs;
    void queueSync(int fd, Stamps writes, bool created);
    void tellFailures();

    QObject* m_context;
    SyncFailed m_failed;
    QString m_path;
    int m_fd = -1;
    std::shared_ptr<Syncs> m_syncs;
    std::unique_ptr<std::thread> m_thread;
};

} // namespace ornivel
