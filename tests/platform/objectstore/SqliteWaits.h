#pragma once

namespace ornivel::test {

// Counts the waits SQLite's busy handler makes on the thread that first asked: every connection
// opened from then on goes through a file layer of SQLite's own that counts its sleeps and
// otherwise does what the default one does. A write that waits for another connection's lock
// sleeps; one that gives up at once does not.
class SqliteWaits {
public:
    // Puts the counting layer in place (once per process) and gives the count so far.
    static int onFirstThread();
};

} // namespace ornivel::test
