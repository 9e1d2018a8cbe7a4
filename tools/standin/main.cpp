// ornivel-standin: the stand-in of the remote services as a program, for local runs and for tests
// that start it as a process. Prints its base URL as the first line of output and serves until
// SIGINT or SIGTERM.
#include "tools/standin/RecordLog.h"
#include "tools/standin/StandinServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdio>
#include <pthread.h>

using ornivel::standin::RecordLog;
using ornivel::standin::StandinServer;

namespace {

// Reports a bad option or input file. Status 2 sets these apart from a failure to listen, which
// returns 1; stderr keeps stdout free for the base URL.
int fail(const QString& message)
{
    std::fprintf(stderr, "ornivel-standin: %s\n", qPrintable(message));
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    // Blocked before any thread starts, so that every thread inherits the mask and only the
    // main thread's sigwait sees the stop signals.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("ornivel-standin"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORNIVEL_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "A local test double of Ornivel's remote services. Listens on 127.0.0.1 only and prints "
        "its base URL as the first line of output."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port to listen on; 0 picks a free one."),
                                        QStringLiteral("N"), QStringLiteral("0"));
    const QCommandLineOption recordOption(QStringLiteral("record"),
                                          QStringLiteral("Append every request to FILE as one JSON line."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption configOption(QStringLiteral("remote-config"),
                                          QStringLiteral("Serve the JSON document in FILE as the remote configuration."),
                                          QStringLiteral("FILE"));
    const QCommandLineOption assetsOption(QStringLiteral("assets"),
                                          QStringLiteral("Serve the files of DIR as the asset host (read-only)."),
                                          QStringLiteral("DIR"));
    parser.addOptions({portOption, recordOption, configOption, assetsOption});
    // Ends the process itself for --help, --version and unknown options, so nothing below runs in
    // those cases.
    parser.process(app);

    bool ok = false;
    const uint port = parser.value(portOption).toUInt(&ok);
    // Checked before the cast to quint16, which would turn 65536 into 0 and silently pick a free
    // port.
    if (!ok || port > 65535) return fail(QStringLiteral("--port needs a number from 0 to 65535"));

    StandinServer server;
    if (parser.isSet(configOption)) {
        QFile file(parser.value(configOption));
        if (!file.open(QIODevice::ReadOnly))
            return fail(QStringLiteral("cannot read %1: %2").arg(file.fileName(), file.errorString()));
        const QByteArray json = file.readAll();
        // accept() parses without throwing. An empty file is not valid JSON either, so it stops
        // the program here instead of being served.
        if (!nlohmann::json::accept(json.constBegin(), json.constEnd()))
            return fail(QStringLiteral("%1 is not a JSON document").arg(file.fileName()));
        server.setRemoteConfig(json);
    }
    if (parser.isSet(assetsOption)) {
        const QDir assets(parser.value(assetsOption));
        if (!assets.exists()) return fail(QStringLiteral("no folder %1").arg(assets.path()));
        // Made absolute so that the folder does not depend on the working directory later on.
        server.setAssetsDir(assets.absolutePath());
    }
    RecordLog log;
    if (parser.isSet(recordOption)) {
        if (!log.open(parser.value(recordOption)))
            return fail(QStringLiteral("cannot write %1: %2").arg(parser.value(recordOption), log.errorString()));
        // Set before start() so that the first request is already logged. The lambda holds a
        // reference, so log must outlive the serving.
        server.setRecordListener([&log](const ornivel::standin::Record& record) { log.append(record); });
    }

    if (!server.start(quint16(port))) {
        std::fprintf(stderr, "ornivel-standin: cannot listen on 127.0.0.1:%u\n", port);
        return 1;
    }
    // Read only after start(), when a port of 0 has been replaced by the real one.
    std::printf("%s\n", qPrintable(server.baseUrl()));
    // Stdout is buffered when it goes to a pipe; without the flush, a parent process waiting for
    // the address would not see it.
    std::fflush(stdout);

    int received = 0;
    // The main thread blocks here and runs no Qt event loop; requests are served on the server's
    // own thread. A stop signal that arrived during start-up is still pending, because it was
    // blocked, and ends the wait at once.
    sigwait(&stopSignals, &received);
    // Needed before returning: log is declared after server and so destroyed first, and the
    // listener must not run once it is gone.
    server.stop();
    return 0;
}
