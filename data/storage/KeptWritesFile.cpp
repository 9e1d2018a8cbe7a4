/*
 * Keeps a journal of writes on disk: append() adds lines through a descriptor that stays open, and
 * a background thread syncs them so that the caller does not wait for the disk. Each successful
 * append queues a sync with its own descriptor and the stamps of the writes it covers. Failed
 * syncs collect in the shared Syncs state until tellFailures() passes them to the callback, from
 * the main queue or from waitForSyncs(). replace() and remove() close the descriptor first, and
 * the next append opens the file again.
 */
#include "data/storage/KeptWritesFile.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/files/DescriptorWrite.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

namespace ornivel {

namespace {

const QString kDomain = QStringLiteral("PendingWrites");

std::mutex& syncMutex()
{
    static std::mutex mutex;
    return mutex;
}

KeptWritesFile::Sync& syncForTesting()
{
    static KeptWritesFile::Sync sync;
    return sync;
}

int syncData(int fd)
{
    // Copied under the lock and called outside it, so a slow test function does not block
    // setSyncForTesting().
    KeptWritesFile::Sync sync;
    {
        std::lock_guard lock(syncMutex());
        sync = syncForTesting();
    }
    if (sync) return sync(fd);
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

PlatformError error(const QString& what, const QString& path, int code)
{
    return PlatformError{kDomain, code, what.arg(QDir::toNativeSeparators(path)) + QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(code))};
}

} // namespace

// The thread is a plain one, not a Qt event loop's: a static manager's journal still ends its
// syncs after the application object is gone.
struct KeptWritesFile::Syncs {
    std::mutex mutex;
    std::condition_variable changed;
    std::deque<std::function<void()>> queued;
    // Counts syncs queued or running. The queue alone would not do: it is already empty while its
    // last sync still runs.
    int onTheirWay = 0;
    bool stopping = false;
    QList<std::pair<Stamps, PlatformError>> failures;

    void run()
    {
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [this] { return stopping || !queued.empty(); });
            if (queued.empty()) return;
            std::function<void()> sync = std::move(queued.front());
            queued.pop_front();
            // Unlocked during the sync so that append() can queue more while the disk works; the
            // sync also takes this mutex itself to record a failure.
            lock.unlock();
            sync();
            lock.lock();
            --onTheirWay;
            changed.notify_all();
        }
    }
};

void KeptWritesFile::setSyncForTesting(Sync sync)
{
    std::lock_guard lock(syncMutex());
    syncForTesting() = std::move(sync);
}

KeptWritesFile::KeptWritesFile(QObject* context, SyncFailed failed)
    : m_context(context), m_failed(std::move(failed)), m_syncs(std::make_shared<Syncs>())
{
}

KeptWritesFile::~KeptWritesFile()
{
    if (m_thread) {
        {
            std::lock_guard lock(m_syncs->mutex);
            m_syncs->stopping = true;
        }
        // What is queued is synced before the thread stops.
        m_syncs->changed.notify_all();
        m_thread->join();
    }
    close();
}

void KeptWritesFile::setPath(const QString& path)
{
    if (path == m_path) return;
    close();
    m_path = path;
}

void KeptWritesFile::close()
{
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
}

Outcome<> KeptWritesFile::append(const QDateTime& since, const QList<KeptWritesJournal::Entry>& kept)
{
    if (m_path.isEmpty() || kept.isEmpty())
        return Outcome<>::failure(PlatformError{kDomain, 0, QStringLiteral("there is no journal to keep it in")});
    const QByteArray native = QFile::encodeName(m_path);
    bool created = false;
    if (m_fd < 0) {
        m_fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CLOEXEC);
        if (m_fd < 0 && errno == ENOENT) {
            // O_EXCL makes created true only if this call made the file, so the header goes into a
            // new file alone.
            m_fd = ::open(native.constData(), O_WRONLY | O_APPEND | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
            created = m_fd >= 0;
        }
        if (m_fd < 0) return Outcome<>::failure(error(QStringLiteral("Cannot write into %1"), m_path, errno));
    }
    QByteArray bytes;
    Stamps writes;
    if (created) {
        bytes = KeptWritesJournal::header(since);
        for (const KeptWritesJournal::Entry& entry : kept) {
            bytes += KeptWritesJournal::line(entry);
            writes.append({entry.origin, entry.sequence});
        }
    } else {
        // An existing file is taken to hold the earlier entries already: with three kept, a new
        // file gets a header and three lines, an existing one just the third.
        bytes = KeptWritesJournal::line(kept.last());
        writes.append({kept.last().origin, kept.last().sequence});
    }
    // The size before the write, to which a half-written line is cut back.
    const off_t before = created ? 0 : ::lseek(m_fd, 0, SEEK_END);
    if (const int failed = DescriptorWrite::all(m_fd, bytes.constData(), bytes.size()); failed != 0) {
        const PlatformError why = error(QStringLiteral("Cannot write into %1"), m_path, failed);
        if (created) {
            close();
            ::unlink(native.constData());
        } else if (before < 0 || ::ftruncate(m_fd, before) != 0) {
            // A part of the line is left at the end: the file is written again whole without it.
            close();
            if (QList<KeptWritesJournal::Entry> earlier = kept.mid(0, kept.size() - 1); !earlier.isEmpty())
                replace({since, earlier});
        }
        return Outcome<>::failure(why);
    }
    // The duplicate stays open for the sync even when close() gives up m_fd in the meantime.
    queueSync(::dup(m_fd), std::move(writes), created);
    return Outcome<>::success({});
}

void KeptWritesFile::queueSync(int fd, Stamps writes, bool created)
{
    if (!m_thread) m_thread = std::make_unique<std::thread>([syncs = m_syncs] { syncs->run(); });
    // Copied now, as setPath() may change m_path before the sync runs.
    const QString path = m_path;
    QObject* context = m_context;
    std::lock_guard lock(m_syncs->mutex);
    ++m_syncs->onTheirWay;
    // Syncs is captured as a plain pointer, since a shared one would let its own queue keep it
    // alive; the thread holds the shared one.
    m_syncs->queued.push_back([this, fd, writes = std::move(writes), created, path, syncs = m_syncs.get(), context] {
        const int failed = fd < 0 ? EBADF : syncData(fd);
        if (fd >= 0) ::close(fd);
        // A new file's name is on the disk once its folder is.
        if (failed == 0 && created) {
            const int folder = ::open(QFile::encodeName(QFileInfo(path).absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            if (folder >= 0) {
                ::fsync(folder);
                ::close(folder);
            }
        }
        if (failed == 0) return;
        std::lock_guard failures(syncs->mutex);
        syncs->failures.append({writes, error(QStringLiteral("%1 cannot be synced to the disk"), path, failed)});
        // Told on the main thread; a wait for the syncs tells it first, if it comes first.
        MainQueue::async(context, [this] { tellFailures(); });
    });
    m_syncs->changed.notify_all();
}

void KeptWritesFile::waitForSyncs()
{
    {
        std::unique_lock lock(m_syncs->mutex);
        m_syncs->changed.wait(lock, [this] { return m_syncs->onTheirWay == 0; });
    }
    tellFailures();
}

void KeptWritesFile::tellFailures()
{
    QList<std::pair<Stamps, PlatformError>> failures;
    {
        std::lock_guard lock(m_syncs->mutex);
        // Swapping empties the list under the lock, so each failure is told once whichever caller
        // comes first, and the callback runs unlocked and may append again.
        failures.swap(m_syncs->failures);
    }
    for (const auto& [writes, why] : failures) {
        if (m_failed) m_failed(writes, why);
    }
}

Outcome<> KeptWritesFile::replace(const KeptWritesJournal::Contents& contents)
{
    // Closed first, so that no later append writes through a descriptor of the file being
    // replaced.
    close();
    return KeptWritesJournal::write(m_path, contents);
}

bool KeptWritesFile::remove()
{
    close();
    // The last check counts a file that vanished in between as removed.
    return !QFileInfo::exists(m_path) || QFile::remove(m_path) || !QFileInfo::exists(m_path);
}

} // namespace ornivel
