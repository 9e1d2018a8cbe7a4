// The program's executable answers what needs no window by itself, finds the program's module
// only beside its own file, and says which file is missing or broken when it cannot load it.
#include "tests/support/EventLoop.h"
#include "tests/support/TempDir.h"
#include "tests/support/UnloadableModules.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

using namespace ornivel;

namespace {

// The bare file name of the built module, so that the tests can put or expect the same name in
// other folders.
const QString kModuleName = QFileInfo(QStringLiteral(ORNIVEL_APP_MODULE)).fileName();

// The initial values read as a failure until run fills them in.
struct Finished {
    bool crashed = true;
    int exitCode = -1;
    QString console;
};

// GoogleTest makes a new fixture for each test, so the folders and the home below are not shared
// between tests.
class LauncherTest : public ::testing::Test {
protected:
    LauncherTest()
    {
        // The runtime folder must belong to its owner alone: Qt warns on the console about wider
        // permissions, and some tests here compare the console as a whole.
        QDir().mkpath(dir.path("home/runtime"));
        QFile::setPermissions(dir.path("home/runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Starts from the environment of the test run, takes out what could change the outcome, and
    // points the home and the XDG folders into the temporary folder, away from the user's own
    // files.
    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Values inherited from the shell would make results depend on where the tests run. The
        // test of the search path puts an LD_LIBRARY_PATH of its own back in.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "ORNIVEL_SETTINGS", "ORNIVEL_MODULE_DIR", "LD_LIBRARY_PATH"})
            environment.remove(name);
        // Qt's offscreen platform needs no display, which matters for the runs that do start the
        // program.
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("ORNIVEL_TESTING", "1");
        environment.insert("HOME", dir.path("home"));
        environment.insert("XDG_CONFIG_HOME", dir.path("home/config"));
        environment.insert("XDG_DATA_HOME", dir.path("home/data"));
        environment.insert("XDG_CACHE_HOME", dir.path("home/cache"));
        environment.insert("XDG_RUNTIME_DIR", dir.path("home/runtime"));
        return environment;
    }

    // Runs the program to its end and returns how it ended with all it printed. The checks in here
    // do not stop the test: if the program cannot start, the failure is recorded and a result is
    // still returned.
    static Finished run(const QString& program, const QStringList& arguments, const QProcessEnvironment& environment,
                        const QString& workingFolder = {})
    {
        QProcess process;
        process.setProcessEnvironment(environment);
        // Standard output and standard error arrive as one text, so a check on the console also
        // notices a stray warning from either.
        process.setProcessChannelMode(QProcess::MergedChannels);
        if (!workingFolder.isEmpty()) process.setWorkingDirectory(workingFolder);
        process.start(program, arguments);
        EXPECT_TRUE(process.waitForStarted(30'000));
        // The event loop keeps turning while the program runs, so QProcess goes on collecting its
        // output. A program still running after 120 seconds fails the check, and the QProcess
        // destructor kills it.
        EXPECT_TRUE(test::runUntil([&] { return process.state() == QProcess::NotRunning; }, 120'000));
        Finished finished;
        finished.crashed = process.exitStatus() != QProcess::NormalExit;
        finished.exitCode = process.exitCode();
        finished.console = QString::fromUtf8(process.readAll());
        return finished;
    }

    // A copy of the executable alone, in bin/ of a folder of its own; where it looks for the module.
    QString launcherAlone(const QString& folder, QString* module) const
    {
        // Only bin/ is made, not the folder of the module; a test that puts something there
        // creates that folder first. The path given back is cleaned, so that it can be compared
        // with the one in the launcher's message.
        const QString bin = dir.path(folder + "/bin");
        EXPECT_TRUE(QDir().mkpath(bin));
        const QString copy = bin + "/ornivel";
        // QFile::copy keeps the permissions, so the copy can be run, but it does not overwrite:
        // each call within a test needs a folder name of its own.
        EXPECT_TRUE(QFile::copy(QStringLiteral(ORNIVEL_APP_BINARY), copy));
        *module = QDir::cleanPath(bin + "/" ORNIVEL_INSTALLED_MODULE_DIR "/" + kModuleName);
        return copy;
    }

    test::TempDir dir;
};

} // namespace

// Nothing is put where the lone copy would look for its module, so whatever it answers comes from
// the executable itself.
TEST_F(LauncherTest, AnswersWhatNeedsNoWindowWithoutTheProgramModule)
{
    QString module;
    const QString alone = launcherAlone("alone", &module);
    struct Case {
        const char* name;
        QString program;
        QStringList arguments;
        bool succeeds;
        QString said;
    };
    // The version is asked of the built executable and of the lone copy, and both must say the
    // same.
    const Case cases[] = {
        {"version, built", QStringLiteral(ORNIVEL_APP_BINARY), {"--version"}, true, "ornivel " ORNIVEL_VERSION_TEXT "\n"},
        {"version, alone", alone, {"--version"}, true, "ornivel " ORNIVEL_VERSION_TEXT "\n"},
        {"help, alone", alone, {"--help"}, true, "--settings <file>"},
        {"unknown option, alone", alone, {"--frobnicate"}, false, "Unknown option 'frobnicate'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Finished result = run(c.program, c.arguments, environment());
        EXPECT_FALSE(result.crashed) << result.console.toStdString();
        // Compares success with success, so the unknown option may end with any code but 0.
        EXPECT_EQ(result.exitCode == 0, c.succeeds) << result.console.toStdString();
        // The version must be the whole output, line end included, so one extra line fails the
        // case; for the others it is enough that the text occurs.
        if (c.arguments == QStringList{"--version"})
            EXPECT_EQ(result.console, c.said);
        else
            EXPECT_TRUE(result.console.contains(c.said)) << result.console.toStdString();
    }

    // What the loader maps for those answers: Qt Core, none of Qt's drawing libraries.
    QProcessEnvironment trace = environment();
    // With this variable set, glibc's loader lists the libraries the executable needs and ends
    // without running it, which is how ldd works. A library opened later by dlopen would not be
    // listed.
    trace.insert("LD_TRACE_LOADED_OBJECTS", "1");
    const Finished needed = run(QStringLiteral(ORNIVEL_APP_BINARY), {}, trace);
    EXPECT_TRUE(needed.console.contains("libQt6Core.so")) << needed.console.toStdString();
    for (const char* drawing : {"libQt6Gui.so", "libQt6Widgets.so"})
        EXPECT_FALSE(needed.console.contains(drawing)) << needed.console.toStdString();
}

// Each case has a launcher and a module place of its own, and differs in what stands at that
// place.
TEST_F(LauncherTest, AModuleThatCannotBeLoadedIsNamedAndNothingStarts)
{
    struct Case {
        const char* name;
        QByteArray content; // of the module's file; none: no file
        QString copiedFrom;
        QString said;
    };
    // A null QByteArray means no file, while QByteArray("") is empty but not null and gives a file
    // of 0 bytes. The ELF text is split after \x7f because the E would otherwise be read as a
    // further hex digit.
    const Case cases[] = {
        {"missing", {}, {}, "could not be loaded"},
        {"empty", QByteArray(""), {}, "could not be loaded"},
        {"not a library", QByteArray("\x7f" "ELF but not really a shared library"), {}, "could not be loaded"},
        {"another library", {}, QStringLiteral(ORNIVEL_OTHER_MODULE), "has no entry point ornivel_app_main"},
    };
    int folder = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString module;
        const QString launcher = launcherAlone(QString::number(++folder), &module);
        // For "missing" both conditions are false and not even the folder is made; "empty" passes
        // by its non-null content, and "another library" by its source path.
        if (!c.content.isNull() || !c.copiedFrom.isEmpty()) {
            ASSERT_TRUE(QDir().mkpath(QFileInfo(module).path()));
            if (!c.copiedFrom.isEmpty()) {
                ASSERT_TRUE(QFile::copy(c.copiedFrom, module));
            } else {
                QFile file(module);
                ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                file.write(c.content);
            }
        }
        // A plain start must fail in the same way as one told to quit.
        for (const QStringList& arguments : {QStringList{}, QStringList{"--quit-after", "0"}}) {
            const Finished result = run(launcher, arguments, environment());
            EXPECT_FALSE(result.crashed) << result.console.toStdString();
            EXPECT_NE(result.exitCode, 0) << result.console.toStdString();
            EXPECT_TRUE(result.console.startsWith("ornivel: cannot start: ")) << result.console.toStdString();
            // The quoted path is the one launcherAlone worked out, so this also checks where the
            // launcher looked.
            EXPECT_TRUE(result.console.contains("\"" + module + "\"")) << result.console.toStdString();
            EXPECT_TRUE(result.console.contains(c.said)) << result.console.toStdString();
            // trimmed() takes off the final line end, so a single line counts 0 and a second line
            // would count 1.
            EXPECT_EQ(result.console.trimmed().count('\n'), 0) << "one line: " << result.console.toStdString();
        }
    }
}

// The loader waits for ever on a FIFO and ends the process by SIGBUS on a file cut short or a
// device; what stands in the module's place is looked at first.
TEST_F(LauncherTest, WhatCannotBeAModuleIsNamedWithoutHangingOrCrashing)
{
    int folder = 0;
    for (const test::UnloadableModule& c : test::UnloadableModule::all()) {
        SCOPED_TRACE(c.name);
        QString module;
        const QString launcher = launcherAlone("placed" + QString::number(++folder), &module);
        ASSERT_TRUE(QDir().mkpath(QFileInfo(module).path()));
        ASSERT_TRUE(c.place(module, QStringLiteral(ORNIVEL_APP_MODULE)));
        // A launcher that hung would run into the time limit of run, and one ended by a signal
        // would come back as crashed.
        const Finished result = run(launcher, {"--quit-after", "0"}, environment());
        EXPECT_FALSE(result.crashed) << result.console.toStdString();
        EXPECT_EQ(result.exitCode, 1) << result.console.toStdString();
        EXPECT_TRUE(result.console.startsWith("ornivel: cannot start: the program's module \"" + module + "\" could not be loaded"))
            << result.console.toStdString();
        EXPECT_TRUE(result.console.contains(c.said)) << result.console.toStdString();
        EXPECT_EQ(result.console.trimmed().count('\n'), 0) << "one line: " << result.console.toStdString();
    }
}

// Whoever starts the program chooses its current folder and the loader's search path: neither
// leads it to a module.
TEST_F(LauncherTest, LooksForTheModuleOnlyBesideItsOwnFile)
{
    // Nothing is put at this path; the modules on offer lie in another folder, and the message
    // must still name this one.
    QString module;
    const QString launcher = launcherAlone("alone", &module);
    const QString elsewhere = dir.path("elsewhere");
    ASSERT_TRUE(QDir().mkpath(elsewhere + "/bin"));
    // The same relative place as beside the executable, but seen from the current folder of the
    // run, which is elsewhere/bin.
    const QString offered = QDir::cleanPath(elsewhere + "/bin/" ORNIVEL_INSTALLED_MODULE_DIR "/" + kModuleName);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(offered).path()));
    // Both links lead to the real module, so a launcher that followed either could start and end
    // with 0, and the check on the exit code would fail.
    ASSERT_TRUE(QFile::link(QStringLiteral(ORNIVEL_APP_MODULE), offered));
    ASSERT_TRUE(QFile::link(QStringLiteral(ORNIVEL_APP_MODULE), elsewhere + "/" + kModuleName));

    // This local hides the method of the same name, hence this->environment() here and in the
    // second run, which must not get the altered search path.
    QProcessEnvironment environment = this->environment();
    environment.insert("LD_LIBRARY_PATH", elsewhere + ":" + QFileInfo(offered).path());
    const Finished result = run(launcher, {"--quit-after", "0"}, environment, elsewhere + "/bin");
    EXPECT_NE(result.exitCode, 0) << result.console.toStdString();
    EXPECT_TRUE(result.console.contains("\"" + module + "\" could not be loaded")) << result.console.toStdString();

    // Started through a link, as a package that links its executable into bin/ does, it finds the
    // module beside the file the link names, and the program starts.
    const QString linked = dir.path("links/ornivel");
    ASSERT_TRUE(QDir().mkpath(dir.path("links")));
    // Only the link is in links/, with no module near it, so the start succeeds only if the link
    // is followed to the built executable.
    ASSERT_TRUE(QFile::link(QStringLiteral(ORNIVEL_APP_BINARY), linked));
    const Finished started = run(linked, {"--quit-after", "0"}, this->environment());
    EXPECT_FALSE(started.crashed) << started.console.toStdString();
    EXPECT_EQ(started.exitCode, 0) << started.console.toStdString();
    EXPECT_FALSE(started.console.contains("cannot start")) << started.console.toStdString();
}
