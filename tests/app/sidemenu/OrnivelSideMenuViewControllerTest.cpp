// The side-menu screen: its rows and social buttons, what each logs, closes and opens.
#include "app/sidemenu/OrnivelSideMenuViewController.h"
#include "app/sidemenu/SideMenu.h"
#include "tests/app/sidemenu/ShellTestScope.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/Screenshots.h"

#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/controllers/Window.h"
#include "platform/settings/SettingsReport.h"
#include "ui/controls/ImageLabelView.h"

#include <gtest/gtest.h>

#include <QVBoxLayout>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Each callback appends one word to calls, so a test can compare which callbacks came, how often
// and in what order with a single list.
class RecordingDelegate : public SideMenuDelegate {
public:
    void didSelectAppTheme() override { calls << QStringLiteral("appTheme"); }
    void didSelectHelp() override { calls << QStringLiteral("help"); }
    void didSelectLegal() override { calls << QStringLiteral("legal"); }
    void didSelectImageSettings() override { calls << QStringLiteral("imageSettings"); }
    void didSelectWhatsNew() override { calls << QStringLiteral("whatsNew"); }
    QStringList calls;
};

// A home screen with a little content, so that the dim shows over something.
class HomeController : public ViewController {
protected:
    // The named colours fall back to plain ones through value_or, so the screen can still be built
    // where a name resolves to nothing.
    void loadView() override
    {
        auto* root = new LayerView;
        root->layer().setBackgroundColor(Color::named(QStringLiteral("Surface")).value_or(Color(Qt::white)));
        auto* column = new QVBoxLayout(root);
        column->setContentsMargins(24, 80, 24, 40);
        for (int i = 0; i < 6; ++i) {
            auto* card = new LayerView(root);
            card->layer().setBackgroundColor(Color::named(QStringLiteral("PrimaryContainer")).value_or(Color(Qt::lightGray)));
            card->layer().setCornerRadius(16);
            column->addWidget(card);
        }
        setView(root);
    }
};

// The shell is declared first, so the window, the clock and the test settings exist before the
// home controller is made. The constructor body runs after all members are built, which is why it
// can already show home.
struct Fixture {
    explicit Fixture(bool animations = false) : shell(animations) { shell.kit.show(home); }

    // The delegate is set before the menu is presented, so no tap can arrive without it. Passing
    // false skips only the presentation's own animation: with animations on, the menu still slides
    // in on the manual clock, and a test has to advance it before tapping. The returned pointer
    // lets a test go on using the screen after the menu is gone.
    std::shared_ptr<OrnivelSideMenuViewController> open(SideMenuDelegate* withDelegate)
    {
        auto screen = Storyboard(QStringLiteral("SideMenu"))
                          .instantiate<OrnivelSideMenuViewController>(QStringLiteral("OrnivelSideMenuViewController"));
        screen->setDelegate(withDelegate);
        home->present(std::make_shared<SideMenu>(screen), false);
        return screen;
    }

    // Any presented controller counts, not just the menu, so a test that raises an alert must see
    // it gone before this says anything about the menu.
    bool menuOpen() const { return !shell.window().presentedViewControllers().isEmpty(); }

    ShellTestScope shell;
    std::shared_ptr<HomeController> home = std::make_shared<HomeController>();
    RecordingDelegate delegate;
};

} // namespace

TEST(OrnivelSideMenuViewController, RowsShowTheirTitlesAndTintedIcons)
{
    Fixture f;
    auto screen = f.open(&f.delegate);
    // The pointers come from the one open screen, so the table holds only as long as that screen
    // does.
    const struct {
        ImageLabelView* row;
        QString title;
    } rows[] = {
        {screen->whatsNewView(), "See What's New"}, {screen->languageView(), "Languages"},
        {screen->imageSettingsView(), "Image Settings"}, {screen->appThemeView(), "App Theme"},
        {screen->imageWebAppView(), "Ornivel Web App"}, {screen->legalView(), "Legal"}, {screen->helpView(), "Help"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.row->titleLabel()->text(), r.title);
        EXPECT_FALSE(r.row->leadingImageView()->image().isNull()) << r.title.toStdString();
        // The tint is compared by its colour name, which holds in light and dark alike, where the
        // resolved values may differ.
        EXPECT_EQ(r.row->leadingImageView()->tintColor().name(), QStringLiteral("OnSurfaceVariant1"));
    }
}

// Each row is tapped twice, each time in a newly opened menu, and the lists hold the outcome of
// both taps. What's New, for example, calls the delegate twice but logs one event, so the record
// of having logged it must outlive the screen object. The web app row logs on both taps.
TEST(OrnivelSideMenuViewController, EachRowLogsClosesAndOpensAsItShould)
{
    struct Case {
        const char* row;
        // In the form that events() gives: a name ending in a bar was sent with a touch point that
        // is empty, while a name without a bar had no touch point at all.
        QStringList eventsAfterTwoTaps;
        bool closes;
        QStringList delegateCalls;
        QList<QUrl> opened;
    } cases[] = {
        {"whatsNewView", {"Click_Whats_New"}, true, {"whatsNew", "whatsNew"}, {}},
        {"imageWebAppView", {"SM_App_Weblink|", "SM_App_Weblink|"}, false, {}, {QUrl(ShellTestScope::kWebApp), QUrl(ShellTestScope::kWebApp)}},
        {"languageView", {"Click_Languages"}, false, {}, {}},
        {"legalView", {}, true, {"legal", "legal"}, {}},
        {"imageSettingsView", {}, true, {"imageSettings", "imageSettings"}, {}},
        {"helpView", {}, true, {"help", "help"}, {}},
        {"appThemeView", {}, true, {"appTheme", "appTheme"}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        // A new fixture for each row starts with an empty event log, delegate list and list of
        // opened links, so nothing carries over from the row before.
        Fixture f(/*animations=*/true);
        for (int tap = 0; tap < 2; ++tap) {
            auto screen = f.open(&f.delegate);
            // The slide takes 0.4 s, so after 0.5 s the row is at its final place and the tap
            // lands on it.
            f.shell.kit.advance(0.5);
            ASSERT_TRUE(KitDriver::tap(screen->view(), QString::fromLatin1(c.row))) << KitDriver::failureReason().toStdString();
            // Closing takes 0.1 s for the dim and 0.2 s for the panel, so one second is ample for
            // a menu that closes, and one still open by then was meant to stay.
            f.shell.kit.advance(1.0);
            EXPECT_EQ(f.menuOpen(), !c.closes);
            // Rows that leave the menu open need it taken away by hand, so that the second pass
            // also presents from the bare home screen.
            if (f.menuOpen()) f.home->dismiss(false);
        }
        EXPECT_EQ(f.shell.events(), c.eventsAfterTwoTaps);
        EXPECT_EQ(f.delegate.calls, c.delegateCalls);
        EXPECT_EQ(f.shell.openers.links->opened, c.opened);
        EXPECT_TRUE(f.shell.openers.links->refused.isEmpty()) << "the desktop has no settings page to open";
    }
}

// The row's tap starts the closing animation, and the delegate is told at its end. A delegate that
// presents something of its own therefore finds the home screen free.
TEST(OrnivelSideMenuViewController, TheDelegateHearsOnlyOnceTheMenuHasGone)
{
    struct Observer : RecordingDelegate {
        Fixture* fixture = nullptr;
        // It starts as true and turns false only when the call comes with nothing presented. A
        // call that comes too early, or not at all, leaves it true and fails the last check.
        bool openAtCall = true;
        void didSelectLegal() override { openAtCall = fixture->menuOpen(); }
    };
    Fixture f(/*animations=*/true);
    Observer observer;
    observer.fixture = &f;
    auto screen = f.open(&observer);
    f.shell.kit.advance(0.5);
    ASSERT_TRUE(KitDriver::tap(screen->view(), QStringLiteral("legalView")));
    EXPECT_TRUE(observer.openAtCall) << "not called yet";
    // This drops the test's own reference while the menu is still closing. The pending call must
    // reach the delegate even though the test no longer keeps the screen alive.
    screen.reset();
    f.shell.kit.advance(1.0);
    EXPECT_FALSE(f.menuOpen());
    EXPECT_FALSE(observer.openAtCall) << "called after the dismissal, though the screen was released";

    // Without a delegate the rows that close the menu only close it.
    auto lonely = f.open(nullptr);
    f.shell.kit.advance(0.5);
    // The screen's delegate is null here, so this tap also shows that the row copes with having
    // nobody to tell.
    ASSERT_TRUE(KitDriver::tap(lonely->view(), QStringLiteral("helpView")));
    f.shell.kit.advance(1.0);
    EXPECT_FALSE(f.menuOpen());
}

// Both rounds of taps go to the same open menu. Logging and opening are counted apart: four events
// in all, but eight opened links, because the second tap on a button still opens its page.
// Animations are off, so the menu is in place without moving the clock.
TEST(OrnivelSideMenuViewController, SocialButtonsLogOnceAndOpenOnlyWebLinks)
{
    Fixture f;
    auto screen = f.open(&f.delegate);
    for (int tap = 0; tap < 2; ++tap)
        for (const char* button : {"instagramButton", "twitterButton", "pinterestButton", "discordButton"})
            ASSERT_TRUE(KitDriver::tap(screen->view(), QString::fromLatin1(button)));
    EXPECT_EQ(f.shell.events(), (QStringList{"Click_Instagram_Button", "Click_Twitter_Button", "Click_Pinterest_Button",
                                             "Click_Discord_Button"}));
    const QList<QUrl> once{QUrl(ShellTestScope::kInstagram), QUrl(ShellTestScope::kTwitter), QUrl(ShellTestScope::kPinterest),
                           QUrl(ShellTestScope::kDiscord)};
    // The order matters as well: the four links in button order, then the same four again.
    EXPECT_EQ(f.shell.openers.links->opened, once + once);
    EXPECT_TRUE(f.menuOpen()) << "links leave the menu open";

    // Links from the settings that are not web addresses are never handed on.
    Settings unsafe = Settings::shared();
    // The screen is already open when these values change, so the taps below must read the links
    // anew and not use ones kept from loading. Each value fails in its own way: a script, a file,
    // a mail address, no text at all and an app's own scheme.
    unsafe.instagramLink = QStringLiteral("javascript:alert(1)");
    unsafe.twitterLink = QStringLiteral("file:///etc/passwd");
    unsafe.pinterestLink = QStringLiteral("mailto:someone@example.com");
    unsafe.discordLink = QString();
    unsafe.webAppLink = QStringLiteral("ornivel://whats-new");
    // This replaces the shared settings for the whole process. The fixture's ShellTestScope puts
    // the earlier ones back when it is destroyed.
    Settings::setShared(unsafe);
    // The eight links of the first part are removed, so the empty list below speaks for this round
    // alone.
    f.shell.openers.links->opened.clear();
    for (const char* control : {"instagramButton", "twitterButton", "pinterestButton", "discordButton", "imageWebAppView"})
        ASSERT_TRUE(KitDriver::tap(screen->view(), QString::fromLatin1(control)));
    EXPECT_TRUE(f.shell.openers.links->opened.isEmpty());
    EXPECT_TRUE(f.shell.openers.links->refused.isEmpty());
}

TEST(OrnivelSideMenuViewController, LinksThatAreNotSetUpSaySoAndNameTheSetting)
{
    // ShellTestScope restores the settings but not this report, so the test keeps the earlier one
    // and puts it back at the end.
    const SettingsReport previousReport = SettingsReport::shared();
    SettingsReport report;
    // Only the path is filled in, and no file is read from it. It is there for the messages to
    // quote, so that the user learns which file to edit.
    report.path = QStringLiteral("/home/someone/.config/ornivel/settings.json");
    SettingsReport::setShared(report);

    struct Case {
        const char* control;
        // Parts of the alert's message, all of which must occur in it; the rest of the wording is
        // left open.
        QStringList said;
    } cases[] = {
        {"instagramButton", {"No address for Instagram", "\"instagramLink\"", report.path}},
        {"twitterButton", {"\"twitterLink\"", report.path}},
        {"pinterestButton", {"not a web address", "\"pinterestLink\""}},
        {"discordButton", {"\"discordLink\""}},
        {"imageWebAppView", {"Ornivel Web App", "\"webAppLink\"", report.path}},
        {"languageView", {"language of your desktop"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        Fixture f;
        // The fixture's constructor has just put valid links in place, so they can be spoiled only
        // after it, and anew for each case.
        Settings settings = Settings::shared();
        settings.instagramLink.clear();
        settings.twitterLink.clear();
        // This one has text but no scheme, so it takes the "not a web address" wording, while the
        // cleared links take the one for a missing address.
        settings.pinterestLink = QStringLiteral("pinterest.example.com/ornivel");
        settings.discordLink.clear();
        settings.webAppLink.clear();
        Settings::setShared(settings);
        // Each poll moves the manual clock by 0.1 s inside the event loop's wait, so animations
        // and queued work both get on. Waiting on either alone could stall.
        const auto until = [&](const std::function<bool()>& condition) {
            return runUntil([&] {
                f.shell.kit.advance(0.1);
                return condition();
            });
        };
        auto screen = f.open(&f.delegate);
        ASSERT_TRUE(KitDriver::tap(screen->view(), QString::fromLatin1(c.control)));
        ASSERT_TRUE(until([&] { return dynamic_cast<AlertController*>(KitDriver::topMost(&f.shell.window())); }));
        auto* alert = dynamic_cast<AlertController*>(KitDriver::topMost(&f.shell.window()));
        for (const QString& words : c.said) EXPECT_TRUE(alert->message().contains(words)) << alert->message().toStdString();
        if (QString(c.control) == "instagramButton")
            EXPECT_TRUE(Screenshots::keepInLightAndDark(f.shell.window(), "side_menu_link_not_set_up", alert->message()));
        ASSERT_TRUE(KitDriver::tapAlertAction(&f.shell.window(), QStringLiteral("OK")));
        // The alert is itself a presented controller, so it has to be gone before menuOpen() can
        // show that the menu stayed.
        ASSERT_TRUE(until([&] { return !dynamic_cast<AlertController*>(KitDriver::topMost(&f.shell.window())); }));
        EXPECT_TRUE(f.shell.openers.links->opened.isEmpty());
        EXPECT_TRUE(f.menuOpen()) << "the menu stays open";
    }
    SettingsReport::setShared(previousReport);
}

// The handler is called directly with a recognizer whose view is none of the rows. It has to end
// in a console line, with no row's action taken and the menu left as it was.
TEST(OrnivelSideMenuViewController, ATapFromAnotherViewIsOnlyReported)
{
    Fixture f;
    auto screen = f.open(&f.delegate);
    QWidget stranger;
    TapGestureRecognizer recognizer(&stranger);
    screen->didTapOption(recognizer);
    EXPECT_TRUE(f.shell.sdk.console.contains(QStringLiteral("From Func didTapOption(_:): unrecognized view")));
    EXPECT_TRUE(f.menuOpen());
    EXPECT_TRUE(f.delegate.calls.isEmpty());
}

TEST(OrnivelSideMenuViewController, ScreenshotsOfTheOpenMenu)
{
    for (auto style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        Fixture f;
        // Insets and style are set before the menu opens, so its first layout already keeps clear
        // of the notch.
        f.shell.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
        f.shell.window().setOverrideUserInterfaceStyle(style);
        // The returned pointer is dropped on purpose: the presented menu holds the screen.
        f.open(&f.delegate);
        EXPECT_TRUE(Screenshots::keep(&f.shell.window(), Screenshots::styledName("side_menu", style), "App Theme"));
    }
}
