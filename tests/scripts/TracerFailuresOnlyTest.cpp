// scripts/tracer-failures-only over a real ctest run of stand-in tests, each printing what a
// sanitized test prints: only a test that gtest passed and whose last words are LeakSanitizer's
// tracer error is one to run again.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>

using namespace ornivel;

namespace {

const QByteArray kPassed = "[ RUN      ] A.B\n[       OK ] A.B (1 ms)\n[==========] 1 test ran.\n[  PASSED  ] 1 test.\n";
const QByteArray kTracer = "==77==LeakSanitizer has encountered a fatal error.\n"
                           "==77==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1\n"
                           "==77==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)\n";

// Runs ctest over one test that prints output and ends with code, then the script over that run.
int scriptAfter(const QByteArray& output, int code)
{
    test::TempDir dir;
    {
        QFile said(dir.path(QStringLiteral("said.txt")));
        if (!said.open(QIODevice::WriteOnly)) return -1;
        said.write(output);
        QFile tests(dir.path(QStringLiteral("CTestTestfile.cmake")));
        if (!tests.open(QIODevice::WriteOnly)) return -1;
        tests.write(QStringLiteral("add_test(Stand.In \"/bin/sh\" \"-c\" \"cat '%1'; exit %2\")\n").arg(said.fileName()).arg(code).toUtf8());
    }
    QProcess ctest;
    ctest.setWorkingDirectory(dir.path());
    ctest.start(QStandardPaths::findExecutable(QStringLiteral("ctest")), {QStringLiteral("--test-dir"), dir.path()});
    if (!ctest.waitForFinished(120'000)) return -1;
    QProcess script;
    script.start(QStringLiteral(ORNIVEL_TRACER_FAILURES_ONLY_SCRIPT), {dir.path()});
    if (!script.waitForFinished(120'000) || script.exitStatus() != QProcess::NormalExit) return -1;
    return script.exitCode();
}

} // namespace

TEST(TracerFailuresOnly, OnlyAPassedTestWhoseLastWordsAreTheTracersErrorRunsAgain)
{
    const struct {
        const char* what;
        QByteArray output;
        int code;
        int expected;
    } cases[] = {
        {"passed, then the tracer's error", kPassed + kTracer, 1, 0},
        {"passed, then the tracer's error without its hints", kPassed + kTracer.left(kTracer.indexOf('\n') + 1), 1, 0},
        {"never finished", "[ RUN      ] A.B\n" + kTracer, 1, 1},
        {"the sanitizer's own CHECK", kPassed + "==77==AddressSanitizer CHECK failed: x.cpp:1 \"((0)) != (0)\"\n" + kTracer, 1, 1},
        {"only its exit code", kPassed, 1, 1},
        {"words after the tracer's error", kPassed + kTracer + "something more\n", 1, 1},
        {"a failed expectation", "[ RUN      ] A.B\nx.cpp:1: Failure\n[  FAILED  ] A.B (1 ms)\n" + kTracer, 1, 1},
        {"a leak report", kPassed + "==77==ERROR: LeakSanitizer: detected memory leaks\n" + kTracer, 1, 1},
    };
    for (const auto& c : cases) EXPECT_EQ(scriptAfter(c.output, c.code), c.expected) << c.what;
}
