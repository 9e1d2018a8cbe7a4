// Entry point of the test programs that read what a screen reader reads: the desktop of their own
// (a display, a session bus, the accessibility bus) comes up before the QApplication, which then
// runs on it with its accessibility bridge on.
#include "tests/support/AccessibleDesktop.h"
#include "tests/support/RunTests.h"

#include <cstdio>
#include <cstring>

int main(int argc, char** argv)
{
    // Listing the tests (as CTest does at build time) needs no desktop.
    for (int i = 1; i < argc; ++i)
        if (std::strncmp(argv[i], "--gtest_list_tests", 18) == 0) return ornivel::test::runTests(argc, argv);
    ornivel::test::AccessibleDesktop desktop;
    if (!desktop.start()) {
        std::fprintf(stderr, "no desktop for the screen reader: %s\n", qPrintable(desktop.error()));
        return 1;
    }
    return ornivel::test::runTests(argc, argv);
}
