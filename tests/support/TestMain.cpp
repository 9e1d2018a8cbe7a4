// Test entry point: a headless QApplication and a private temporary home for every run.
#include "tests/support/RunTests.h"

int main(int argc, char** argv)
{
    return ornivel::test::runTests(argc, argv);
}
