#pragma once

#include "tests/support/EventLoop.h"
#include "tests/support/HomeEnvironment.h"
#include "tests/support/TempDir.h"
#include "tools/standin/StandinServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QString>

namespace ornivel::test {

// One start of the real program as a smoke run makes it (ORNIVEL_QUIT_WHEN_STARTED): in a home
// of its own, offscreen, against a stand-in, until it has quit by itself once the screen after
// the splash is shown. The deadline only bounds a start that never gets there.
struct SmokeStart {
    bool ended = false; // it quit by itself within the deadline
    bool crashed = false;
    int exitCode = -1;
    QString console;

    // What the stand-in's remote configuration is; prepare() places files in the home first.
    static SmokeStart run(const QString& program, const QString& home, const QByteArray& remoteConfig = "{}",
                          const std::function<void(QProcessEnvironment&)>& prepare = {})
    {
        standin::StandinServer server;
        server.setRemoteConfig(remoteConfig);
        SmokeStart start;
        if (!server.start()) {
            start.console = QStringLiteral("the stand-in did not start");
            return start;
        }
        const QString settings = home + QStringLiteral("/settings.json");
        QFile file(settings);
        if (!file.open(QIODevice::WriteOnly)) return start;
        file.write(QStringLiteral(R"({"generationApiBaseURL": "%1", "feedbackBaseURL": "%2",
            "generationApiToken": "standin-token", "remoteConfigURL": "%3", "assetHost": "%4"})")
                       .arg(server.generationBaseUrl(), server.feedbackBaseUrl(), server.remoteConfigUrl(),
                            server.assetsBaseUrl())
                       .toUtf8());
        file.close();

        QProcessEnvironment environment = homeEnvironment(home);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("ORNIVEL_TESTING", "1");
        environment.insert("ORNIVEL_QUIT_WHEN_STARTED", "1");
        if (prepare) prepare(environment);
        QProcess app;
        app.setProcessEnvironment(environment);
        app.setProcessChannelMode(QProcess::MergedChannels);
        app.start(program, {"--settings", settings});
        if (!app.waitForStarted()) return start;
        start.ended = runUntil([&] { return app.state() == QProcess::NotRunning; }, 120'000);
        if (!start.ended) {
            app.kill();
            app.waitForFinished();
        }
        start.crashed = app.exitStatus() != QProcess::NormalExit;
        start.exitCode = app.exitCode();
        start.console = QString::fromUtf8(app.readAll());
        return start;
    }
};

} // namespace ornivel::test
