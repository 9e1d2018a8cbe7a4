// The program's command line where there is no display: what it answers, and that it never
// aborts.
#include "app/scene/SingleInstance.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSignalSpy>

using namespace ornivel;

namespace {

// Starts out as a failed run, so a result that was not filled in cannot pass for a clean exit.
struct ProgramRun {
    bool crashed = true;
    int exitCode = -1;
    QString console;
};

// Gives each test a temporary home of its own, so the program neither reads nor changes the
// settings, data or sockets of the user running the tests.
class CommandLineTest : public ::testing::Test {
protected:
    CommandLineTest()
    {
        QDir().mkpath(home.path("runtime"));
        // The XDG rules want the runtime folder open to its owner alone, and mkpath() by itself
        // leaves the permissions to the umask.
        QFile::setPermissions(home.path("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    QProcessEnvironment environment(const QString& display = {}) const
    {
        // Starts from the real environment, so library and search paths still work, then takes out
        // what would give the program a display, a platform plugin or a settings file.
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "ORNIVEL_SETTINGS"}) environment.remove(name);
        // With no display given the variable stays unset, which is a different case from one
        // naming a display that does not answer.
        if (!display.isEmpty()) environment.insert("DISPLAY", display);
        environment.insert("HOME", home.path());
        environment.insert("XDG_CONFIG_HOME", home.path("config"));
        environment.insert("XDG_DATA_HOME", home.path("data"));
        environment.insert("XDG_CACHE_HOME", home.path("cache"));
        environment.insert("XDG_RUNTIME_DIR", home.path("runtime"));
        return environment;
    }

    // Runs the program to its end, the event loop turning meanwhile (a hand-over needs it).
    static ProgramRun run(const QStringList& arguments, const QProcessEnvironment& environment)
    {
        QProcess app;
        app.setProcessEnvironment(environment);
        // Both output channels end up in one text, so a check for a message need not know where it
        // was written, and a check for its absence covers both.
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(QStringLiteral(ORNIVEL_APP_BINARY), arguments);
        EXPECT_TRUE(app.waitForStarted(30'000));
        // A failed expectation does not stop the function. If the time runs out, the results below
        // are still read, and the QProcess destructor kills the program.
        EXPECT_TRUE(test::runUntil([&] { return app.state() == QProcess::NotRunning; }, 60'000));
        ProgramRun run;
        // The exit code means something only after a normal exit, so the two are kept apart.
        run.crashed = app.exitStatus() != QProcess::NormalExit;
        run.exitCode = app.exitCode();
        run.console = QString::fromUtf8(app.readAll());
        return run;
    }

    test::TempDir home;
};

} // namespace

TEST_F(CommandLineTest, AnswersWithoutADisplayAndNeverAborts)
{
    struct Case {
        const char* name;
        QStringList arguments;
        QString display;
        bool succeeds;
        QString said;
    };
    const Case cases[] = {
        {"help", {"--help"}, {}, true, "--settings <file>"},
        {"version", {"--version"}, {}, true, "ornivel " ORNIVEL_VERSION_TEXT},
        {"unknown option", {"--frobnicate"}, {}, false, "Unknown option 'frobnicate'"},
        {"nothing to show on", {}, {}, false, "ornivel: no display to open a window on"},
        {"a display that is not there", {}, ":9731", false, "ornivel: cannot open a window: the display \":9731\" does not answer"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ProgramRun result = run(c.arguments, environment(c.display));
        EXPECT_FALSE(result.crashed) << result.console.toStdString();
        // Compares just zero or non-zero; the value of a failing code is left open.
        EXPECT_EQ(result.exitCode == 0, c.succeeds) << result.console.toStdString();
        EXPECT_TRUE(result.console.contains(c.said)) << result.console.toStdString();
        // This word is from the message Qt prints before it aborts for want of a platform plugin,
        // so its absence shows that the program answered first.
        EXPECT_FALSE(result.console.contains("Reinstalling")) << result.console.toStdString();
        // Once the last line break is trimmed, no other may remain. As the channels are merged, an
        // extra warning from Qt would fail this too.
        if (!c.succeeds && c.arguments.isEmpty()) EXPECT_EQ(result.console.trimmed().count('\n'), 0) << "one line";
    }
}

TEST_F(CommandLineTest, ASecondStartHandsItsLinkOverWithoutADisplay)
{
    // The running app, as far as the hand-over sees it: the socket in the same runtime folder.
    const QByteArray saved = qgetenv("XDG_RUNTIME_DIR");
    // The server name is formed while the variable points to the test's folder, so it matches the
    // name the started program works out from its own environment.
    qputenv("XDG_RUNTIME_DIR", home.path("runtime").toUtf8());
    SingleInstance running(SingleInstance::defaultServerName());
    qputenv("XDG_RUNTIME_DIR", saved);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &SingleInstance::linksReceived);

    const ProgramRun result = run({"ornivel://whats-new"}, environment());
    EXPECT_FALSE(result.crashed);
    EXPECT_EQ(result.exitCode, 0) << result.console.toStdString();
    // The program may have ended before this side has read its message, so the signal is awaited
    // after the exit.
    ASSERT_TRUE(test::runUntil([&] { return received.count() == 1; }, 10'000));
    EXPECT_EQ(received.first().first().value<QList<QUrl>>(), QList<QUrl>{QUrl("ornivel://whats-new")});
}

TEST_F(CommandLineTest, EveryProblemOfTheSettingsFileReachesTheConsoleWithoutTheToken)
{
    const QString path = home.path("settings.json");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Three problems in one file: a truth value for supportEmail, an assetHost without its closing
    // slash, and no remoteConfigURL at all. All three must be reported in one run, not just the
    // first.
    file.write(R"({"generationApiToken": "tok-Zq7Wk2mN4pR8sT1v", "supportEmail": true, "assetHost": "https://cdn.example.test", )"
               R"("generationApiBaseURL": "https://api.example.test/v1", "feedbackBaseURL": "https://feedback.example.test"})");
    file.close();
    QProcessEnvironment offscreen = environment();
    // Here the program must get past the display check, which environment() alone would fail; the
    // offscreen platform lets it start, and --quit-after 0 ends it.
    offscreen.insert("QT_QPA_PLATFORM", "offscreen");
    offscreen.insert("ORNIVEL_TESTING", "1");
    const ProgramRun result = run({"--settings", path, "--quit-after", "0"}, offscreen);
    EXPECT_FALSE(result.crashed) << result.console.toStdString();
    const QString prefix = "ornivel: settings file \"" + path + "\": ";
    for (const QString& problem : {QString("supportEmail must be a text, found a truth value"),
                                   QString("remoteConfigURL is required but empty"), QString("assetHost must end with \"/\"")})
        EXPECT_TRUE(result.console.contains(prefix + problem)) << result.console.toStdString();
    // Looks for a piece from the middle of the token, so a shortened or partly masked one would be
    // found as well.
    EXPECT_FALSE(result.console.contains("Zq7Wk2")) << "never the token";

    // A file broken mid-token says where, never what.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // The text is never closed, so parsing fails on the second line, inside the token, where an
    // error message quoting its surroundings would give it away.
    file.write("{\n  \"generationApiToken\": \"tok-Zq7Wk2mN4pR8sT1v");
    file.close();
    const ProgramRun broken = run({"--settings", path, "--quit-after", "0"}, offscreen);
    EXPECT_TRUE(broken.console.contains(prefix + "the file is not valid JSON (line 2")) << broken.console.toStdString();
    EXPECT_FALSE(broken.console.contains("Zq7Wk2")) << broken.console.toStdString();
}
