#pragma once

// How a test's child process ends. std::_Exit keeps the child from running the parent's exit
// handlers and destructors, and with them the leak check a sanitized build runs at exit; the
// child runs that check itself first, so that what it lost fails the test.
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define ORNIVEL_TEST_CHILD_LEAK_CHECK 1
#endif
#elif defined(__SANITIZE_ADDRESS__)
#define ORNIVEL_TEST_CHILD_LEAK_CHECK 1
#endif

#ifdef ORNIVEL_TEST_CHILD_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#include <sys/prctl.h>
#endif

namespace ornivel::test {

// Ends the child with code, once the leak check found nothing (a leak ends it with the checker's
// own failure).
[[noreturn]] inline void endChild(int code)
{
#ifdef ORNIVEL_TEST_CHILD_LEAK_CHECK
    // A child that became another user may no longer be traced, which the check needs.
    ::prctl(PR_SET_DUMPABLE, 1);
    __lsan_do_leak_check();
#endif
    std::_Exit(code);
}

} // namespace ornivel::test
