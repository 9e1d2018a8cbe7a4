/*
 * Puts a small running app shell on a test window and drives it by taps. Construction goes in a
 * fixed order: settings are replaced, bar views and sheets are registered, and only then is the
 * navigation stack shown. After that a test opens a sheet through the side menu, finds it as the
 * last controller presented on the window, and reads the links that the shell recorded. Nothing is
 * cached between these steps, so each answer reflects the window at that moment. The window, clock
 * and openers all belong to one shared shell scope.
 */
#pragma once

// A tab screen with the app's top bar in a navigation stack, as on the home tabs, with the help
// sheets registered, link settings of the test's own and recording openers.
#include "app/navbar/BaseControllersNavigationBarView.h"
#include "app/navbar/NavigationBarViews.h"
#include "app/sidemenu/SideMenu.h"
#include "features/roads/onboarding/help/HelpScreens.h"
#include "tests/app/sidemenu/ShellTestScope.h"
#include "tests/support/KitDriver.h"
#include "tests/support/Screenshots.h"

#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "platform/kit/controllers/Window.h"

#include <QCoreApplication>
#include <QVBoxLayout>

namespace ornivel::test {

class BarScreen : public ViewController {
public:
    // Null until loadView has run. The root view owns the bar as its Qt parent, so this pointer
    // must not be deleted or used once the view is gone.
    BaseControllersNavigationBarView* bar = nullptr;

protected:
    void loadView() override
    {
        auto* root = new QWidget;
        bar = new BaseControllersNavigationBarView(root);
        bar->setObjectName(QStringLiteral("navigationBarView"));
        auto* column = new QVBoxLayout(root);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(bar);
        // The stretch takes up the remaining height and keeps the bar at the top.
        column->addStretch();
        setView(root);
    }
};

struct HelpFixture {
    // Already has a query, so the board token has to be joined to it with "&" and not with "?".
    static inline const QString kBoard = QStringLiteral("https://board.example.com/requests?lang=en");
    static inline const QString kBoardToken = QStringLiteral("3f2b8c1e-5d4a-4e6f-9a7b-1c2d3e4f5a6b");
    static inline const QString kCommunity = QStringLiteral("https://chat.example.com/invite/ornivel");
    static inline const QString kTerms = QStringLiteral("https://legal.example.com/terms");
    static inline const QString kPrivacy = QStringLiteral("https://legal.example.com/privacy");
    static inline const QString kGuidelines = QStringLiteral("https://legal.example.com/guidelines");
    static inline const QString kUploadTerms = QStringLiteral("https://legal.example.com/upload-terms");
    static inline const QString kUploadPrivacy = QStringLiteral("https://legal.example.com/upload-privacy");
    static inline const QString kSupport = QStringLiteral("help@example.com");

    explicit HelpFixture(bool animations = true) : shell(animations)
    {
        // Starts from a copy of the current settings, so fields not listed here keep their values.
        Settings settings = Settings::shared();
        settings.featureRequestBoardURL = kBoard;
        settings.featureRequestBoardToken = kBoardToken;
        settings.communityInviteURL = kCommunity;
        settings.termsOfServiceURL = kTerms;
        settings.privacyPolicyURL = kPrivacy;
        settings.communityGuidelinesURL = kGuidelines;
        settings.photoUploadTermsURL = kUploadTerms;
        settings.photoUploadPrivacyPolicyURL = kUploadPrivacy;
        settings.supportEmail = kSupport;
        Settings::setShared(settings);
        registerNavigationBarViews();
        registerHelpScreens();
        navigation = std::make_shared<NavigationController>(screen);
        // The screen brings its own top bar, and the stack's bar would be a second one above it.
        navigation->setNavigationBarHidden(true);
        shell.kit.show(navigation);
    }

    // Opens the side menu from the bar and taps one of its rows; true once that row's sheet is up.
    bool openFromMenu(const QString& row)
    {
        // Each step depends on the one before, so the method gives up at the first that fails. The
        // final check wants something on top that is not the menu: a menu still open counts as
        // failure, and so does an empty window.
        if (!KitDriver::tap(screen->bar, QStringLiteral("sideMenuButton"))) return false;
        shell.kit.advance(0.5);
        auto* menu = qobject_cast<SideMenu*>(top());
        if (!menu || !KitDriver::tap(menu->contentController()->view(), row)) return false;
        shell.kit.advance(1.5);
        return top() && !qobject_cast<SideMenu*>(top());
    }

    // The controller presented last, or null when there is none. The pointer is borrowed and
    // should be fetched again after a sheet closes.
    ViewController* top() const
    {
        const auto presented = shell.window().presentedViewControllers();
        return presented.isEmpty() ? nullptr : presented.last();
    }

    // Null when nothing is presented or when the top controller is of another type, so one check
    // against null covers both.
    template <typename T>
    T* sheet() const
    {
        return qobject_cast<T*>(top());
    }

    QStringList opened() const
    {
        // Links are given fully encoded and in the order they were opened, so tests can compare
        // escapes such as %26 exactly.
        QStringList urls;
        for (const QUrl& url : shell.openers.links->opened) urls << url.toString(QUrl::FullyEncoded);
        return urls;
    }

    // The window in light and in dark, kept as <name>_light.png and <name>_dark.png.
    void shoot(const QString& name, const QString& heading = {})
    {
        for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
            shell.window().setOverrideUserInterfaceStyle(style);
            QCoreApplication::processEvents();
            shell.kit.advance(0.5);
            const QString suffix = style == UserInterfaceStyle::Dark ? QStringLiteral("_dark") : QStringLiteral("_light");
            EXPECT_TRUE(Screenshots::keep(&shell.window(), name + suffix, heading));
        }
        // The override is lifted again, so steps after the pictures are not stuck in dark.
        shell.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Unspecified);
    }

    // Comes first among the members, so the shell outlives the screen and the navigation
    // controller that are shown in it.
    ShellTestScope shell;
    std::shared_ptr<BarScreen> screen = std::make_shared<BarScreen>();
    std::shared_ptr<NavigationController> navigation;
};

} // namespace ornivel::test
