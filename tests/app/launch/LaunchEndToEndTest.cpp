// Starts the real program, offscreen, against a stand-in of the remote services, and reads what
// its launch left behind: the SDK record, the console and the user defaults.
#include "platform/defaults/DefaultsStore.h"
#include "tests/support/SdkLogReader.h"
#include "tests/support/EventLoop.h"
#include "tests/support/TempDir.h"
#include "tools/standin/StandinServer.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>

using namespace ornivel;

namespace {

constexpr char attributionToken[] = "abc123def456";
constexpr char supportChatKey[] = "vendor__0123456789abcdef0123456789abcdef01234567";

struct LaunchRun {
    // The program was still running when every awaited event had been logged, and ended when
    // asked to; false when it quit or crashed before, or the events did not come in time.
    bool ranUntilStopped = false;
    QString console;
    SdkLogReader log{QString()};
    std::optional<QString> saveImageFormat;
};

// One start of the program in a home of its own, with the save format stored beforehand. It
// runs until the SDK log holds every awaited event (on a loaded machine that can take a while)
// and the stored save format is the awaited one, when one is given, and is then stopped.
LaunchRun launch(const std::optional<QString>& storedFormat, const QStringList& awaited,
                 const std::optional<QString>& awaitedFormat = std::nullopt)
{
    test::TempDir home;
    standin::StandinServer server;
    EXPECT_TRUE(server.start());

    const QString settingsPath = home.path("settings.json");
    QFile settings(settingsPath);
    EXPECT_TRUE(settings.open(QIODevice::WriteOnly));
    settings.write(QStringLiteral(R"({
        "generationApiBaseURL": "%1", "feedbackBaseURL": "%2", "generationApiToken": "standin-token",
        "remoteConfigURL": "%3", "assetHost": "%4",
        "analyticsApiKey": "analytics-key", "usageAnalyticsApiKey": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "attributionAppToken": "%5", "adsTestDeviceIdentifiers": ["0123456789abcdef0123456789abcdef"],
        "supportChatApiKey": "%6", "supportChatAppId": "ab12cd34",
        "privacyPolicyURL": "https://example.com/privacy", "supportEmail": "help@example.com"
    })")
                       .arg(server.generationBaseUrl(), server.feedbackBaseUrl(), server.remoteConfigUrl(),
                            server.assetsBaseUrl(), attributionToken, supportChatKey)
                       .toUtf8());
    settings.close();

    const QString defaultsPath = home.path("config/ornivel/defaults.json");
    if (storedFormat) EXPECT_TRUE(DefaultsStore(defaultsPath).setText("saveImageFormat", *storedFormat));

    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove("ORNIVEL_SETTINGS");
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    environment.insert("ORNIVEL_TESTING", "1");
    environment.insert("HOME", home.path());
    environment.insert("XDG_DATA_HOME", home.path("data"));
    environment.insert("XDG_CONFIG_HOME", home.path("config"));
    environment.insert("XDG_CACHE_HOME", home.path("cache"));
    environment.insert("XDG_RUNTIME_DIR", home.path("runtime"));

    QProcess app;
    app.setProcessEnvironment(environment);
    app.setProcessChannelMode(QProcess::MergedChannels);
    // The time limit only ends a program that a failed test left running.
    app.start(QStringLiteral(ORNIVEL_APP_BINARY), {"--settings", settingsPath, "--quit-after", "300"});

    const QString logPath = home.path("data/ornivel/sdk-log.jsonl");
    QElapsedTimer sinceRead;
    bool allLogged = false;
    test::runUntil([&] {
        if (app.state() == QProcess::NotRunning) return true;
        if (sinceRead.isValid() && sinceRead.elapsed() < 50) return false;
        sinceRead.start();
        const QStringList events = SdkLogReader(logPath).events();
        allLogged = std::all_of(awaited.begin(), awaited.end(), [&](const QString& e) { return events.contains(e); });
        // The save format is mended once the first frame is up, which may come after the events.
        if (allLogged && awaitedFormat) return DefaultsStore(defaultsPath).textValue("saveImageFormat") == awaitedFormat;
        return allLogged;
    }, 120'000);

    LaunchRun run;
    run.ranUntilStopped = allLogged && app.state() == QProcess::Running;
    app.terminate();
    EXPECT_TRUE(app.waitForFinished(30'000)) << "the program did not end when asked to";
    run.console = QString::fromUtf8(app.readAll());
    run.log = SdkLogReader(logPath);
    run.saveImageFormat = DefaultsStore(defaultsPath).textValue("saveImageFormat");
    return run;
}

} // namespace

TEST(LaunchEndToEnd, StartsThePlatformServicesInOrderAndLogsTheLaunchEvent)
{
    const LaunchRun run = launch(std::nullopt, {"ads.initializationComplete", "push.didReceiveRegistrationToken",
                                                "consent.loadForm"});
    ASSERT_TRUE(run.ranUntilStopped) << run.log.events().join(", ").toStdString() << "\n" << run.console.toStdString();

    // The steps that record at once, in launch order, before anything that answers later.
    const QStringList launchSteps = {
        "analytics.configure",      "keyboard.configure",    "keyboard.configure",
        "keyboard.configure",       "usageAnalytics.activate", "social.applicationDidFinishLaunching",
        "attribution.appDidLaunch", "ads.setTestDeviceIdentifiers", "ads.initialize",
        "analytics.logEvent",       "consent.requestInfoUpdate", "supportChat.configure",
        "supportChat.loginUnidentifiedUser",
    };
    const QStringList events = run.log.events();
    ASSERT_GE(events.size(), launchSteps.size()) << events.join(", ").toStdString();
    EXPECT_EQ(events.mid(0, launchSteps.size()), launchSteps) << events.join(", ").toStdString();

    const auto open = run.log.first("analytics.logEvent");
    EXPECT_EQ(open->text("name"), QString("App_Open"));
    EXPECT_EQ(open->arguments["parameters"], json::Value::object({{"touch_Point", ""}}));

    // What answers later: ads ready, then the notification set-up and the push token; the consent
    // form is loaded for the home screen to show.
    const auto later = [&](const char* event) { return events.indexOf(QString::fromLatin1(event)); };
    EXPECT_GT(later("ads.initializationComplete"), later("supportChat.loginUnidentifiedUser"));
    EXPECT_GT(later("push.registerForRemoteNotifications"), later("ads.initializationComplete"));
    EXPECT_GT(later("push.setDelegate"), later("push.registerForRemoteNotifications"));
    EXPECT_GT(later("push.didReceiveRegistrationToken"), later("push.setDelegate"));
    EXPECT_GT(later("consent.loadForm"), later("consent.requestInfoUpdate"));
    EXPECT_EQ(run.log.entries("consent.presentForm").size(), 0);

    EXPECT_TRUE(run.console.contains("From Func configureSupportChat(): support chat login succeeded"))
        << run.console.toStdString();
    EXPECT_EQ(run.log.first("attribution.appDidLaunch")->flag("configured"), true);
    EXPECT_EQ(run.log.malformedLines(), 0);
    for (const SdkLogEntry& entry : run.log.entries()) {
        const QString line = QString::fromStdString(entry.arguments.dump());
        EXPECT_FALSE(line.contains(attributionToken) || line.contains(supportChatKey)) << line.toStdString();
    }
    EXPECT_FALSE(run.console.contains(attributionToken) || run.console.contains(supportChatKey));
}

TEST(LaunchEndToEnd, AnUnknownSaveFormatBecomesJpgAndAKnownOneStays)
{
    struct Case {
        std::optional<QString> stored;
        QString after;
    } cases[] = {{std::nullopt, "jpg"}, {"PNG", "jpg"}, {"webp", "webp"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored.value_or("(none)").toStdString());
        const LaunchRun run = launch(c.stored, {"supportChat.loginUnidentifiedUser"}, c.after);
        ASSERT_TRUE(run.ranUntilStopped) << run.console.toStdString();
        EXPECT_EQ(run.saveImageFormat, c.after);
    }
}
