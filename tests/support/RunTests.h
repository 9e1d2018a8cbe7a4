#pragma once

namespace ornivel::test {

// What every test program's main does: a QApplication (headless unless a platform is set) and a
// private temporary home for the run, so that no test reads or writes the user's real data,
// settings, caches or pictures; then every test. Returns the program's exit code.
int runTests(int argc, char** argv);

} // namespace ornivel::test
