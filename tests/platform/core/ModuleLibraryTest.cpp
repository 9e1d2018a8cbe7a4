// What stands in an optional module's place and cannot be one (a FIFO, a device, a folder, a
// library cut short) is passed over with why, never handed to the loader, which would wait on a
// FIFO for ever and end the process by SIGBUS on a file shorter than its own headers say.
#include "platform/core/ModuleLibrary.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnloadableModules.h"

#include <gtest/gtest.h>

#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

using namespace ornivel;

TEST(ModuleLibrary, PassesOverWhatCannotBeAModuleWithoutHangingOrCrashing)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const test::UnloadableModule& c : test::UnloadableModule::all()) {
        SCOPED_TRACE(c.name);
        test::TempDir dir;
        const QString path = dir.path("libornivel_probe.so");
        ASSERT_TRUE(c.place(path, QStringLiteral("/proc/self/exe")));
        // In a child of its own: a loader that waits is ended by the alarm, far past the work's cost.
        EXPECT_EXIT(
            {
                ::alarm(120);
                qputenv("ORNIVEL_MODULE_DIR", QFile::encodeName(dir.path()));
                QString error;
                const QFunctionPointer found = ModuleLibrary::resolve(QStringLiteral("ornivel_probe"), "probe", {}, &error);
                std::fprintf(stderr, "%s\n", found ? "loaded" : qPrintable(error)); // what a failure shows
                std::_Exit(!found && error.contains(path) && error.contains(QString::fromLatin1(c.said)) ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}
