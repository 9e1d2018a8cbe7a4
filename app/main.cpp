#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include "app/launch/AppDelegate.h"
#include "platform/kit/Window.h"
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

// The app's one window. The scene side takes it over once it exists; until then it opens empty.
std::unique_ptr<ornivel::Window> makeMainWindow()
{
    auto window = std::make_unique<ornivel::Window>();
    window->setWindowTitle(QStringLiteral("Ornivel"));
    window->resize(ornivel::Window::kDefaultSize);
    window->makeKeyAndVisible();
    return window;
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

    // The delegate lives for the whole run: later answers of the platform services reach it.
    ornivel::AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions();

    const auto window = makeMainWindow();
    return app.exec();
}
