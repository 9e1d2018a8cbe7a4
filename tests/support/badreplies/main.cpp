// ornivel-bad-replies: the loopback server of bad replies as a program, for runs of the real app
// whose settings point a service at it. Prints its base URL as the first line and serves until
// SIGINT or SIGTERM.
#include "tests/support/BadReplyServer.h"

#include <QCommandLineParser>
#include <QGuiApplication>

#include <csignal>
#include <cstdio>
#include <pthread.h>

using ornivel::test::BadReplyServer;

int main(int argc, char** argv)
{
    // Blocked before QGuiApplication exists because threads inherit the mask of the thread that
    // creates them. With both signals blocked everywhere, a SIGINT or SIGTERM stays pending until
    // sigwait() below takes it, instead of ending the process before server.stop().
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    // Qt picks its platform plugin in the application's constructor, so this has to come first; it
    // also overrides a value set by the caller.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);  // the JPEG bodies are drawn with QPainter
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Answers every request with one kind of bad reply: "
                                                    "truncated-jpeg, trickle, html-500, binary-2xx, empty-zip, "
                                                    "endless-chunks, lying-length."));
    parser.addHelpOption();
    const QCommandLineOption kindOption(QStringLiteral("kind"), QStringLiteral("The kind of reply."), QStringLiteral("KIND"),
                                        QStringLiteral("truncated-jpeg"));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port; 0 picks a free one."), QStringLiteral("N"),
                                        QStringLiteral("0"));
    const QCommandLineOption intervalOption(QStringLiteral("interval"), QStringLiteral("Milliseconds between trickled bytes."),
                                            QStringLiteral("MS"), QStringLiteral("1000"));
    parser.addOptions({kindOption, portOption, intervalOption});
    parser.process(app);

    BadReplyServer::Kind kind;
    // kind has no initial value and is read only once the name has been recognised; an unknown
    // name exits with 2 before a port is opened.
    if (!BadReplyServer::kindFromName(parser.value(kindOption), &kind)) {
        std::fprintf(stderr, "ornivel-bad-replies: unknown kind %s\n", qPrintable(parser.value(kindOption)));
        return 2;
    }
    BadReplyServer server;
    server.setKind(kind);
    server.setTrickleIntervalMs(parser.value(intervalOption).toInt());
    if (!server.start(quint16(parser.value(portOption).toUInt()))) {
        std::fprintf(stderr, "ornivel-bad-replies: cannot listen\n");
        return 2;
    }
    // Printed only after start() succeeded, since with port 0 the address is not known earlier.
    // The flush matters when stdout is a pipe: the line would otherwise stay in the buffer while
    // the program waits.
    std::printf("%s\n", qPrintable(server.baseUrl()));
    std::fflush(stdout);
    int signal = 0;
    // The main thread sleeps here instead of in app.exec(), so events posted to it are not
    // delivered while the server runs.
    sigwait(&stopSignals, &signal);
    server.stop();
    return 0;
}
