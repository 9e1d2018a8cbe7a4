#include <QApplication>
#include <QCoreApplication>
#include <QIcon>
#include <QTimer>

#include "app/launch/AppDelegate.h"
#include "app/launch/FirstFrame.h"
#include "app/launcher/CommandLine.h"
#include "app/logging/LibraryConsoleFilter.h"
#include "app/scene/AppStart.h"
#include "app/scene/SceneSession.h"
#include "app/scene/SingleInstance.h"
#include "app/splash/QuitWhenStarted.h"
#include "app/screens/AppScreens.h"
#include "app/window/WindowPlacement.h"
#include "platform/defaults/DefaultsStore.h"
#include "platform/dispatch/QuitSignals.h"
#include "platform/kit/views/ScrollBarStyle.h"
#include "platform/kit/base/FontConfigurationGuard.h"
#include "platform/kit/base/SystemColorScheme.h"
#include "platform/kit/controllers/Window.h"
#include "platform/settings/Settings.h"
#include "platform/settings/SettingsReport.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace {

// Whether a window system is there to connect to. Platforms that need none (offscreen, vnc, a
// framebuffer) count as one.
bool hasDisplay(const QString& platformArgument)
{
    QString platform = platformArgument.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platformArgument;
    QStringList names;
    for (const QString& entry : platform.split(u';', Qt::SkipEmptyParts)) names << entry.section(u':', 0, 0).trimmed();
    if (names.isEmpty()) names = {QStringLiteral("xcb"), QStringLiteral("wayland")};
    for (const QString& name : names) {
        if (name.startsWith(u"xcb")) {
            if (!qEnvironmentVariableIsEmpty("DISPLAY")) return true;
        } else if (name.startsWith(u"wayland")) {
            if (!qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")) return true;
        } else {
            return true;
        }
    }
    return false;
}

// Qt ends the process with an abort and a page about plugins when the window system does not
// answer (a DISPLAY that has gone away, say). While the application is made, that becomes one
// clear line and a plain failure; Qt's own lines about the window system are held back until it
// is clear they are not part of that failure.
class WindowSystemGuard {
public:
    WindowSystemGuard() { s_previous = qInstallMessageHandler(&WindowSystemGuard::handle); }
    ~WindowSystemGuard()
    {
        qInstallMessageHandler(s_previous);
        for (const auto& [type, category, message] : s_held) {
            QMessageLogContext context(nullptr, 0, nullptr, category.constData());
            s_previous(type, context, message);
        }
        s_held.clear();
    }
    WindowSystemGuard(const WindowSystemGuard&) = delete;
    WindowSystemGuard& operator=(const WindowSystemGuard&) = delete;

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
    {
        if (type == QtFatalMsg) {
            const QString display = qEnvironmentVariable("WAYLAND_DISPLAY", qEnvironmentVariable("DISPLAY"));
            std::fprintf(stderr, "ornivel: cannot open a window: the display \"%s\" does not answer\n", qPrintable(display));
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        }
        const QByteArray category(context.category ? context.category : "");
        if (category.startsWith("qt.qpa")) {
            s_held.emplace_back(type, category, message);
            return;
        }
        s_previous(type, context, message);
    }

    static inline QtMessageHandler s_previous = nullptr;
    static inline std::vector<std::tuple<QtMsgType, QByteArray, QString>> s_held;
};

// Every problem of the settings file goes to the console; the screens that need a service then
// show the settings dialog in place of a network error.
void loadSettings(const QString& commandLinePath)
{
    ornivel::SettingsReport report = ornivel::SettingsReport::load(ornivel::Settings::resolvePath(commandLinePath));
    for (const QString& line : report.consoleLines()) std::fprintf(stderr, "ornivel: %s\n", qPrintable(line));
    ornivel::Settings::setShared(report.settings);
    ornivel::SettingsReport::setShared(std::move(report));
}

} // namespace

// The program proper, which the launcher (app/launcher) loads from this module and hands the
// command line.
extern "C" Q_DECL_EXPORT int ornivel_app_main(int argc, char** argv)
{
    // Options and the hand-over to a running app need no display; a plain application serves them.
    ornivel::CommandLine line;
    {
        int count = argc;
        QCoreApplication plain(count, argv);
        ornivel::CommandLine::describeApplication();
        line = ornivel::CommandLine::read(plain.arguments());
        if (ornivel::SingleInstance().handOff(ornivel::SceneSession::linksInArguments(line.arguments))) return 0;
    }

    if (!hasDisplay(line.platform)) {
        std::fprintf(stderr, "ornivel: no display to open a window on (DISPLAY and WAYLAND_DISPLAY are not set); start "
                             "it in a desktop session, or with scripts/run, which uses Xvfb\n");
        return EXIT_FAILURE;
    }

    // Before the first font lookup, which reads the user's font configuration.
    ornivel::FontConfigurationGuard::guard();

    std::optional<WindowSystemGuard> guard(std::in_place);
    QApplication app(argc, argv);
    guard.reset();
    // A session's end (SIGTERM, SIGHUP) and Ctrl+C quit as the window's own quit does.
    ornivel::QuitSignals quitSignals;
    ornivel::LibraryConsoleFilter::install();
    ornivel::ScrollBarStyle::install();
    ornivel::CommandLine::describeApplication();
    // Drawing the icon (an SVG, through the icon plugin) waits until the first frame is shown.
    ornivel::FirstFrame::whenPainted(&app, [&app] { app.setWindowIcon(QIcon(QStringLiteral(":/ornivel/desktop/ornivel.svg"))); });

    ornivel::SystemColorScheme colorScheme;
    colorScheme.start();
    loadSettings(line.settingsPath);

    if (line.quitAfter)
        QTimer::singleShot(static_cast<int>(*line.quitAfter * 1000), &app, &QApplication::quit);

    // The delegate lives for the whole run: later answers of the platform services reach it. Of
    // starts at once, only the one that stays launches.
    ornivel::AppDelegate delegate;
    std::unique_ptr<ornivel::SingleInstance> instance = ornivel::AppStart::launch(delegate, app.arguments());
    if (!instance) return 0;
    ornivel::registerAppScreens();

    ornivel::Window window;
    window.setWindowTitle(QStringLiteral("Ornivel"));
    ornivel::WindowPlacement placement(window, std::make_shared<ornivel::DefaultsStore>(ornivel::WindowPlacement::defaultPath()));
    placement.restore();
    ornivel::QuitWhenStarted::installIfAsked(window);
    const auto scene = ornivel::SceneSession::start(window, app.arguments(), std::move(instance));
    return app.exec();
}
