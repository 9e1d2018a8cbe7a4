#pragma once

#include "data/storage/KeptWritesFile.h"
#include "platform/dispatch/MainQueue.h"

#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <memory>
#include <mutex>

#include <unistd.h>

namespace ornivel::test {

// The kept writes' journal on a disk that syncs only once let (open()), and fails the first
// syncs it is given, while the object lives.
class SlowDisk {
public:
    explicit SlowDisk(int failing = 0) : m_state(std::make_shared<State>())
    {
        m_state->failing = failing;
        KeptWritesFile::setSyncForTesting([state = m_state](int fd) {
            // Not held there: the test would never end.
            if (MainQueue::isMainThread()) {
                state->onMainThread = true;
                return ::fdatasync(fd) == 0 ? 0 : errno;
            }
            std::unique_lock lock(state->mutex);
            state->opened.wait(lock, [&] { return state->open; });
            const int failed = state->failing > 0 ? (--state->failing, EIO) : (::fdatasync(fd) == 0 ? 0 : errno);
            ++state->synced;
            return failed;
        });
    }
    ~SlowDisk()
    {
        open();
        KeptWritesFile::setSyncForTesting({});
    }
    SlowDisk(const SlowDisk&) = delete;
    SlowDisk& operator=(const SlowDisk&) = delete;

    void open()
    {
        std::lock_guard lock(m_state->mutex);
        m_state->open = true;
        m_state->opened.notify_all();
    }
    int synced() const
    {
        std::lock_guard lock(m_state->mutex);
        return m_state->synced;
    }
    // A sync the main thread waited for.
    bool syncedOnTheMainThread() const { return m_state->onMainThread; }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable opened;
        bool open = false;
        int failing = 0;
        int synced = 0;
        std::atomic<bool> onMainThread = false;
    };
    std::shared_ptr<State> m_state;
};

} // namespace ornivel::test
