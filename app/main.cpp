#include <QApplication>
#include <QCommandLineParser>
#include <QTimer>

#include "app/community/CommunityViews.h"
#include "app/launch/AppDelegate.h"
#include "app/navbar/NavigationBarViews.h"
#include "app/navigation/NavigationScreens.h"
#include "app/scene/SceneSession.h"
#include "app/scene/SingleInstance.h"
#include "app/sidemenu/SideMenuScreens.h"
#include "app/splash/SplashScreens.h"
#include "app/theme/ThemeScreens.h"
#include "features/onboarding/HelpPlaceholderScreens.h"
#include "features/onboarding/OnboardingScreens.h"
#include "features/prompt/PromptScreens.h"
#include "features/results/ResultCollectionsScreens.h"
#include "features/results/SaveScreens.h"
#include "platform/kit/Window.h"
#include "platform/settings/Settings.h"

#include <cstdio>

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

// Every subsystem with screens registers its storyboards here, before the first screen is made.
void registerScreens()
{
    ornivel::registerOnboardingScreens();
    ornivel::registerHelpPlaceholderScreens();
    ornivel::registerPromptScreens();
    ornivel::registerSaveScreens();
    ornivel::registerResultCollectionsScreens();
    ornivel::registerNavigationScreens();
    ornivel::registerSplashScreens();
    ornivel::registerSideMenuScreens();
    ornivel::registerThemeScreens();
    ornivel::registerNavigationBarViews();
    ornivel::registerCommunityViews();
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

    // A second start hands its links to the running app and ends before launching anything.
    if (ornivel::SingleInstance().handOff(ornivel::SceneSession::linksInArguments(app.arguments())))
        return 0;

    // The delegate lives for the whole run: later answers of the platform services reach it.
    ornivel::AppDelegate delegate;
    delegate.didFinishLaunchingWithOptions();
    registerScreens();

    ornivel::Window window;
    window.setWindowTitle(QStringLiteral("Ornivel"));
    const auto scene = ornivel::SceneSession::start(window, app.arguments());
    if (!scene) return 0;
    return app.exec();
}
