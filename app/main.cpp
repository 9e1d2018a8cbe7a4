#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>
#include <QWidget>

#include "platform/settings/Settings.h"

#include <cstdio>
#include <memory>

namespace {

void describeApplication()
{
    QCoreApplication::setApplicationName(QStringLiteral("ornivel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(ORNIVEL_VERSION));
}

struct Options {
    QCommandLineOption settings{QStringLiteral("settings"),
                                QStringLiteral("Read deployment settings from <file>."),
                                QStringLiteral("file")};
    QCommandLineOption quitAfter{QStringLiteral("quit-after"),
                                 QStringLiteral("Quit after <seconds> (for smoke runs)."),
                                 QStringLiteral("seconds")};
};

void setUp(QCommandLineParser& parser, const Options& options)
{
    parser.setApplicationDescription(
        QStringLiteral("Ornivel: pictures from prompts, made by a remote image-generation service."));
    parser.addHelpOption();
    parser.addVersionOption();
    parser.addOption(options.settings);
    parser.addOption(options.quitAfter);
}

bool asksOnlyForText(int argc, char** argv)
{
    for (int i = 1; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        if (arg == "-h" || arg == "--help" || arg == "-v" || arg == "--version" || arg == "--help-all")
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char** argv)
{
    Options options;

    // --help and --version answer without a display.
    if (asksOnlyForText(argc, argv)) {
        QCoreApplication app(argc, argv);
        describeApplication();
        QCommandLineParser parser;
        setUp(parser, options);
        parser.process(app);
        return 0;
    }

    QApplication app(argc, argv);
    describeApplication();
    QCommandLineParser parser;
    setUp(parser, options);
    parser.process(app);

    // Missing or broken settings are reported, never fatal: the screens that need a service then
    // fail with a clear error of their own.
    const QString settingsPath = ornivel::Settings::resolvePath(parser.value(options.settings));
    auto loaded = ornivel::Settings::load(settingsPath);
    if (loaded.isSuccess()) {
        ornivel::Settings::setShared(loaded.value());
        for (const QString& problem : loaded.value().problems())
            std::fprintf(stderr, "ornivel: settings: %s\n", qPrintable(problem));
    } else {
        std::fprintf(stderr, "ornivel: %s\n", qPrintable(loaded.error().message));
    }

    if (parser.isSet(options.quitAfter)) {
        bool ok = false;
        const double seconds = parser.value(options.quitAfter).toDouble(&ok);
        if (ok && seconds >= 0)
            QTimer::singleShot(static_cast<int>(seconds * 1000), &app, &QApplication::quit);
    }

    QWidget window;
    window.setWindowTitle(QStringLiteral("Ornivel"));
    window.resize(390, 844);
    window.show();
    return app.exec();
}
