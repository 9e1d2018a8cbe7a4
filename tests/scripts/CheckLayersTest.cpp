// scripts/check-layers run on a tree that is no git checkout, as an unpacked release archive is:
// it reads the sources there and finds their faults, where it once read none and passed.
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

using namespace ornivel;

namespace {

struct Checked {
    // Stays at -1 when the script does not start, runs out of time or crashes, so such a run
    // matches neither the 0 nor the 1 that the tests expect.
    int code = -1;
    QString output;
};

// Runs the script under bash with the tree's root as its one argument and waits up to a minute for
// it to end.
Checked checkLayers(const QString& root)
{
    QProcess process;
    // Both output streams are read as one, so a test finds a message whichever stream it was
    // written to.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(QStringLiteral("bash"), {QStringLiteral(ORNIVEL_CHECK_LAYERS_SCRIPT), root});
    Checked checked;
    if (process.waitForFinished(60'000) && process.exitStatus() == QProcess::NormalExit) checked.code = process.exitCode();
    // Read after a failed run as well, so that the test's failure message can show what the script
    // had said.
    checked.output = QString::fromUtf8(process.readAll());
    return checked;
}

// Creates the folders on the way and replaces a file that is already there, which the tests use to
// plant a fault in a tree that has just passed. True only if the file opened and took the whole
// text.
bool write(const QString& path, const QByteArray& text)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

} // namespace

TEST(CheckLayers, AnUnpackedTreeIsReadAndAnUpwardIncludeFails)
{
    test::TempDir tree;
    ASSERT_TRUE(write(tree.path("app/di/Resolver.h"), "#pragma once\n"));
    ASSERT_TRUE(write(tree.path("platform/core/Result.h"), "#pragma once\n"));
    ASSERT_TRUE(write(tree.path("ui/style/UIColor.h"), "#pragma once\n#include \"platform/core/Result.h\"\n"));
    // The unaltered tree has to pass first; only then does a later 1 point to the planted line.
    // Here ui may include platform, which lies below it.
    const Checked clean = checkLayers(tree.path());
    EXPECT_EQ(clean.code, 0) << clean.output.toStdString();

    // Now platform reaches up to app. The include is the second line of the file, hence the ":2:"
    // in the expected message.
    ASSERT_TRUE(write(tree.path("platform/core/Result.h"), "#pragma once\n#include \"app/di/Resolver.h\"\n"));
    const Checked faulty = checkLayers(tree.path());
    EXPECT_EQ(faulty.code, 1) << faulty.output.toStdString();
    EXPECT_TRUE(faulty.output.contains(QStringLiteral("platform/core/Result.h:2: platform includes app/di/Resolver.h")))
        << faulty.output.toStdString();

    // A folder with no sources at all is no tree to pass.
    test::TempDir empty;
    EXPECT_EQ(checkLayers(empty.path()).code, 1);
}

TEST(CheckLayers, AHeaderThatPullsInTheWholeJsonLibraryFails)
{
    test::TempDir tree;
    ASSERT_TRUE(write(tree.path("platform/core/JsonFwd.h"), "#pragma once\n"));
    ASSERT_TRUE(write(tree.path("platform/core/JsonValue.h"), "#pragma once\n#include <nlohmann/json.hpp>\n"));
    // This header gets the whole library through JsonValue.h. Both lie in platform/core and pass
    // in the first run, as does a .cpp file that includes Json.h.
    ASSERT_TRUE(write(tree.path("platform/core/Json.h"), "#pragma once\n#include \"platform/core/JsonValue.h\"\n"));
    ASSERT_TRUE(write(tree.path("data/records/Job.h"), "#pragma once\n#include \"platform/core/JsonFwd.h\"\n"));
    ASSERT_TRUE(write(tree.path("data/records/Job.cpp"), "#include \"platform/core/Json.h\"\n"));
    const Checked clean = checkLayers(tree.path());
    EXPECT_EQ(clean.code, 0) << clean.output.toStdString();

    // The same header is given the library directly and then by way of Json.h, so the check has to
    // know the wrapper as well as the library's own name.
    for (const QByteArray& include : {QByteArray("<nlohmann/json.hpp>"), QByteArray("\"platform/core/Json.h\"")}) {
        ASSERT_TRUE(write(tree.path("data/records/Job.h"), "#pragma once\n#include " + include + "\n"));
        const Checked faulty = checkLayers(tree.path());
        EXPECT_EQ(faulty.code, 1) << faulty.output.toStdString();
        EXPECT_TRUE(faulty.output.contains(QStringLiteral("data/records/Job.h:2: a header includes"))) << faulty.output.toStdString();
    }
}

// Inside the kit, a folder includes only the folders before it in the order its build gives; a
// source outside the folders, or in a folder the order leaves out, fails too.
TEST(CheckLayers, TheKitsFoldersIncludeOnlyTheFoldersBelowThem)
{
    test::TempDir tree;
    // The order of the names in this list is the rule the script applies: focus may include base,
    // and controllers may include focus.
    ASSERT_TRUE(write(tree.path("platform/kit/CMakeLists.txt"), "set(ORNIVEL_KIT_FOLDERS base focus controllers)\n"));
    ASSERT_TRUE(write(tree.path("platform/kit/base/Color.h"), "#pragma once\n"));
    ASSERT_TRUE(write(tree.path("platform/kit/focus/KeyboardFocus.cpp"), "#include \"platform/kit/base/Color.h\"\n"));
    // The tree holds no KeyboardFocus.h, yet this passes: an include is judged by the folder in
    // its path, not by whether the file exists.
    ASSERT_TRUE(write(tree.path("platform/kit/controllers/Window.h"), "#pragma once\n#include \"platform/kit/focus/KeyboardFocus.h\"\n"));
    const Checked clean = checkLayers(tree.path());
    EXPECT_EQ(clean.code, 0) << clean.output.toStdString();

    // Each row names a file to write, its text and a part of the message it must cause. The first
    // two include a folder further up the order; the others lie outside the listed folders.
    const struct {
        const char* file;
        QByteArray text;
        const char* said;
    } faults[] = {
        {"platform/kit/focus/KeyboardFocus.cpp", "#include \"platform/kit/controllers/Window.h\"\n",
         "platform/kit/focus/KeyboardFocus.cpp:1: the kit's focus includes platform/kit/controllers/Window.h"},
        {"platform/kit/base/Color.h", "#pragma once\n#include \"platform/kit/focus/KeyboardFocus.h\"\n",
         "platform/kit/base/Color.h:2: the kit's base includes platform/kit/focus/KeyboardFocus.h"},
        {"platform/kit/Loose.h", "#pragma once\n", "platform/kit/Loose.h: a kit source outside the kit's folders"},
        {"platform/kit/extra/Thing.h", "#pragma once\n", "extra is no folder of the kit's order"},
    };
    for (const auto& planted : faults) {
        // Each fault goes into a fresh copy of the clean tree, so an earlier fault cannot cause
        // the exit code of a later one.
        test::TempDir copy;
        ASSERT_TRUE(QProcess::execute(QStringLiteral("cp"), {QStringLiteral("-r"), tree.path(QStringLiteral("platform")), copy.path()}) == 0);
        // The first two rows overwrite a file of the copy, the last two add one.
        ASSERT_TRUE(write(copy.path(QString::fromLatin1(planted.file)), planted.text));
        const Checked faulty = checkLayers(copy.path());
        EXPECT_EQ(faulty.code, 1) << planted.file << "\n" << faulty.output.toStdString();
        EXPECT_TRUE(faulty.output.contains(QString::fromLatin1(planted.said))) << faulty.output.toStdString();
    }
}
