/*
 * Replaces SQLite's default file layer with a copy whose sleep counts the calls made on the
 * installing thread before passing them on.
 */
#include "tests/platform/objectstore/SqliteWaits.h"

#include <sqlite3.h>

#include <atomic>
#include <thread>

namespace ornivel::test {

namespace {

// SQLite keeps a pointer to this structure once it is registered, so it has to live as long as the
// process.
sqlite3_vfs s_counting;
sqlite3_vfs* s_default = nullptr;
std::thread::id s_thread;
std::atomic<int> s_sleeps{0};

int countedSleep(sqlite3_vfs*, int microseconds)
{
    if (std::this_thread::get_id() == s_thread) ++s_sleeps;
    return s_default->xSleep(s_default, microseconds);
}

} // namespace

int SqliteWaits::onFirstThread()
{
    static const bool installed = [] {
        s_thread = std::this_thread::get_id();
        s_default = sqlite3_vfs_find(nullptr);
        // A copy of the default layer (its own data included), only its sleep counted.
        s_counting = *s_default;
        s_counting.zName = "ornivel-test-counting";
        s_counting.pNext = nullptr;
        s_counting.xSleep = &countedSleep;
        return sqlite3_vfs_register(&s_counting, 1) == SQLITE_OK;
    }();
    // -1 tells a failed registration from a count of zero.
    return installed ? s_sleeps.load() : -1;
}

} // namespace ornivel::test
