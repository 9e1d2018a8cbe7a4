// The appearance sheet: which card is marked, what a choice stores, logs and does to the window.
#include "app/launch/AppDelegate.h"
#include "app/theme/AppThemeViewController.h"
#include "app/theme/ThemeView.h"
#include "tests/app/sidemenu/ShellTestScope.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/Screenshots.h"

#include "data/config/UserDefaultsKeys.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/views/ViewOverflowScroll.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/kit/controllers/Nib.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QWheelEvent>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Members are built in declaration order, so shell exists before home and sheet and is destroyed
// after them. The constructor body runs once the three are there, which is why it can use
// shell.kit and home.
struct Fixture {
    Fixture()
    {
        // Hooks the app's own applier into the shared defaults, so a choice made in the sheet
        // takes the app's real way to the window instead of a stub made for the test.
        StandardDefaults::shared().setThemeApplier(&AppDelegate::applyStoredTheme);
        shell.kit.show(home);
    }

    // Kept apart from the constructor so that a test can first write a stored theme, resize the
    // window or set its insets. The detent and grabber are set before the sheet goes up, and it
    // goes up without animation.
    void present()
    {
        sheet->sheetPresentationController()->setDetents({SheetDetent::medium()});
        sheet->sheetPresentationController()->setPrefersGrabberVisible(true);
        home->present(sheet, false);
    }

    // Names of the selected cards, in the sheet's order.
    QStringList selected() const
    {
        // An empty list means that no card is marked. A marked card without a name adds an empty
        // string, so it still shows up in a comparison instead of being lost.
        QStringList names;
        for (ThemeView* card : {sheet->systemThemeView(), sheet->lightThemeView(), sheet->darkThemeView()})
            if (card->isSelected()) names << card->name().value_or(QString());
        return names;
    }

    bool sheetOpen() const { return shell.window().presentedViewControllers().contains(sheet.get()); }

    ShellTestScope shell;
    std::shared_ptr<ViewController> home = std::make_shared<ViewController>();
    std::shared_ptr<AppThemeViewController> sheet = std::make_shared<AppThemeViewController>();
};

} // namespace

TEST(AppThemeViewController, MarksTheStoredChoiceEachTimeItOpens)
{
    struct Case {
        // nullopt leaves the key unwritten, which is a different start from a stored 0 even though
        // both must mark System.
        std::optional<qint64> stored;
        QStringList selected;
    } cases[] = {
        {std::nullopt, {"System"}}, {0, {"System"}}, {1, {"Light"}}, {2, {"Dark"}},
        {5, {}}, // written by something else: nothing is marked
    };
    for (const Case& c : cases) {
        Fixture f;
        // The number goes to the store by its raw key, which allows values such as 5 that match no
        // card. It must be written before present(), as the marks are read as soon as the sheet is
        // up.
        if (c.stored) DefaultsStore::standard()->setInteger(QString::fromLatin1(UserDefaultsKeys::appTheme), *c.stored);
        f.present();
        // In a failure message -1 stands for the case with nothing stored.
        EXPECT_EQ(f.selected(), c.selected) << c.stored.value_or(-1);
    }
}

TEST(AppThemeViewController, ChoosingDarkStoresTwoTurnsTheWindowDarkAndKeepsTheSheetOpen)
{
    Fixture f;
    f.present();
    ASSERT_TRUE(KitDriver::tap(f.sheet->darkThemeView())) << KitDriver::failureReason().toStdString();

    EXPECT_EQ(StandardDefaults::shared().appTheme(), AppTheme::dark);
    // The choice is followed down three levels: the override set on the window, the window's
    // resulting traits, and the traits that the sheet takes over from it.
    EXPECT_EQ(f.shell.window().overrideUserInterfaceStyle(), UserInterfaceStyle::Dark);
    EXPECT_EQ(f.shell.window().traitCollection().userInterfaceStyle, UserInterfaceStyle::Dark);
    EXPECT_EQ(f.sheet->traitCollection().userInterfaceStyle, UserInterfaceStyle::Dark) << "the whole window, sheet included";
    EXPECT_EQ(f.selected(), QStringList{"Dark"});
    EXPECT_TRUE(f.sheetOpen());
    EXPECT_EQ(f.shell.events(), QStringList{"App_Theme|Dark"});

    // The marked card is styled as chosen, the others as idle.
    ThemeView* dark = f.sheet->darkThemeView();
    ThemeView* light = f.sheet->lightThemeView();
    // Colours are compared by asset name and not by RGB value, so the expectation does not depend
    // on the window having just turned dark.
    EXPECT_EQ(LayerHost::of(dark->contentView()).frontLayer().borderColor().name(), QStringLiteral("Primary"));
    EXPECT_EQ(LayerHost::of(light->contentView()).frontLayer().borderColor().name(), QStringLiteral("OutlineNonActive"));
    EXPECT_EQ(LayerHost::of(light->contentView()).frontLayer().borderWidth(), 3);
    EXPECT_EQ(dark->nameLabel()->textColor().name(), QStringLiteral("Primary"));
    EXPECT_EQ(light->nameLabel()->textColor().name(), QStringLiteral("OnSurfaceVariant1"));
    EXPECT_EQ(dark->checkBoxImageView()->image(), ImageAssets::named(QStringLiteral("tickCirclePurple")));
    EXPECT_EQ(light->checkBoxImageView()->image(), ImageAssets::named(QStringLiteral("checkIdle")));

    // The same card again stores and logs again; Light and System follow.
    ASSERT_TRUE(KitDriver::tap(f.sheet->darkThemeView()));
    ASSERT_TRUE(KitDriver::tap(f.sheet->lightThemeView()));
    EXPECT_EQ(f.shell.window().overrideUserInterfaceStyle(), UserInterfaceStyle::Light);
    // The last choice left the override at Light. Override and system style are both set to Dark
    // here, so the traits read Dark before and after System is tapped; the check for Unspecified
    // is what shows that the override was cleared.
    f.shell.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Dark);
    Appearance::shared().setSystemStyle(UserInterfaceStyle::Dark);
    ASSERT_TRUE(KitDriver::tap(f.sheet->systemThemeView()));
    EXPECT_EQ(StandardDefaults::shared().appTheme(), AppTheme::system);
    EXPECT_EQ(f.shell.window().overrideUserInterfaceStyle(), UserInterfaceStyle::Unspecified);
    EXPECT_EQ(f.shell.window().traitCollection().userInterfaceStyle, UserInterfaceStyle::Dark) << "follows the system";
    EXPECT_EQ(f.selected(), QStringList{"System"});
    // Four taps give four events in tap order. The two equal Dark entries show that choosing the
    // marked card again is not filtered out.
    EXPECT_EQ(f.shell.events(), (QStringList{"App_Theme|Dark", "App_Theme|Dark", "App_Theme|Light", "App_Theme|System"}));
}

TEST(AppThemeViewController, CancelClosesAndChangesNothing)
{
    Fixture f;
    // Starts from Light and not from an empty store, because System is what the sheet marks by
    // default and a reset to it would otherwise go unnoticed.
    DefaultsStore::standard()->setInteger(QString::fromLatin1(UserDefaultsKeys::appTheme), 1);
    f.present();
    ASSERT_TRUE(KitDriver::tap(f.sheet->view(), QStringLiteral("cancelButton")));
    EXPECT_FALSE(f.sheetOpen());
    EXPECT_EQ(StandardDefaults::shared().appTheme(), AppTheme::light);
    EXPECT_TRUE(f.shell.events().isEmpty());
}

TEST(AppThemeViewController, CardsWithoutTheirNibStayEmptyAndForeignTapsAreReported)
{
    Fixture f;
    // The factory has to be gone before the ThemeView is built, as the test expects that view to
    // have no content from the start.
    Nib::unregisterFactory(QStringLiteral("ThemeView"));
    ThemeView empty;
    EXPECT_EQ(empty.contentView(), nullptr);
    empty.setName(QStringLiteral("Dark"));
    empty.updateSelectionStyle(); // nothing to style, nothing breaks
    // Puts the factories back before present(), since the sheet shown next, and the later tests,
    // need cards with content.
    registerThemeScreens();

    f.present();
    // A plain QWidget is no ThemeView, so the handler finds no card behind the recognizer. It is
    // called directly because a tap on a real card could not bring this about.
    QWidget stranger;
    TapGestureRecognizer recognizer(&stranger);
    f.sheet->didTapOption(recognizer);
    EXPECT_TRUE(f.shell.sdk.console.contains(QStringLiteral("From Func didTapOption(_:): view not available")));
    // Asks for the key itself: a stored 0 and a missing key both count as System, so the theme's
    // value could not tell whether something was written.
    EXPECT_FALSE(StandardDefaults::shared().isKeyPresent(QString::fromLatin1(UserDefaultsKeys::appTheme)));
}

TEST(AppThemeViewController, ScreenshotsInLightAndDark)
{
    // The numbers are those of the stored themes, 1 for Light and 2 for Dark, but here they just
    // pick the card to tap and the picture's name.
    for (qint64 theme : {1, 2}) {
        Fixture f;
        f.shell.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
        f.present();
        ASSERT_TRUE(KitDriver::tap(theme == 2 ? f.sheet->darkThemeView() : f.sheet->lightThemeView()));
        const QString name = theme == 2 ? "theme_sheet_dark" : "theme_sheet_light";
        EXPECT_TRUE(Screenshots::keep(&f.shell.window(), name, "App Theme"));
    }
}

// A sheet at half of a short window (a 944-pixel screen at twice the scale) still shows each card's
// name below its picture, not over it.
TEST(AppThemeViewController, InAShortWindowEachNameStaysBelowItsPicture)
{
    Fixture f;
    f.shell.window().resize(390, 472);
    f.present();
    // Waits until the sheet has a size of its own: 0 means not laid out yet, 472 would be the
    // whole window. The processEvents() after it lets pending layout work finish before anything
    // is measured.
    ASSERT_TRUE(runUntil([&] { return f.sheet->view()->height() > 0 && f.sheet->view()->height() < 472; }));
    QApplication::processEvents();
    for (ThemeView* card : {f.sheet->systemThemeView(), f.sheet->lightThemeView(), f.sheet->darkThemeView()}) {
        // Both rectangles are mapped to the card, as positions relative to different parents could
        // not be compared. QRect::bottom() is top + height - 1: a picture at 0 that is 80 high
        // ends at 79, and a name starting at 80 passes.
        const QRect picture(card->headerImageView()->mapTo(card, QPoint()), card->headerImageView()->size());
        const QRect name(card->nameLabel()->mapTo(card, QPoint()), card->nameLabel()->size());
        EXPECT_LE(picture.bottom(), name.top()) << card->name().value_or(QString()).toStdString();
        EXPECT_LE(name.bottom(), card->height()) << card->name().value_or(QString()).toStdString();
    }
}

// A narrow window puts a name that no longer fits beside its check mark under it, whole.
TEST(AppThemeViewController, InANarrowWindowEachNameIsWhole)
{
    for (const int width : {330, 390}) {
        Fixture f;
        f.shell.window().resize(width, 600);
        f.present();
        ASSERT_TRUE(runUntil([&] { return f.sheet->view()->height() > 0 && f.sheet->view()->width() == width; }));
        QApplication::processEvents();
        for (ThemeView* card : {f.sheet->systemThemeView(), f.sheet->lightThemeView(), f.sheet->darkThemeView()}) {
            const Label* name = card->nameLabel();
            // visibleText() is what the label really shows, so a name cut short differs from
            // text() and fails here.
            EXPECT_EQ(name->visibleText().toStdString(), name->text().toStdString()) << width << ": " << name->text().toStdString();
            const QRect picture(card->headerImageView()->mapTo(card, QPoint()), card->headerImageView()->size());
            EXPECT_LE(picture.bottom(), name->mapTo(card, QPoint()).y()) << width << ": " << name->text().toStdString();
        }
    }
}

// A sheet too short for its cards scrolls as a whole instead of squeezing them: each card keeps
// its content's minimum, and the last name, below the sheet's edge, comes into sight by the wheel
// and by Tab.
TEST(AppThemeViewController, InAShortSheetTheCardsKeepTheirRoomAndScrollIntoSight)
{
    for (const int height : {200, 160}) {
        const QSize window(400, height);
        const std::string at = "400x" + std::to_string(height);
        // Each way of scrolling gets a fresh fixture, so the second one starts from an unscrolled
        // sheet too.
        for (const bool byTab : {false, true}) {
            Fixture f;
            // A notched screen's bars take their share of a window shorter than the kit's least.
            f.shell.window().setSafeAreaInsets(QMargins(0, 47, 0, 34));
            // Qt keeps resize() within the minimum size, so the minimum is lowered first;
            // otherwise the window would stay taller than asked. The insets add up to 81, which
            // leaves 119 of 200 and 79 of 160.
            f.shell.window().setMinimumSize(window);
            f.shell.window().resize(window);
            f.present();
            QWidget* view = f.sheet->view();
            ASSERT_TRUE(runUntil([&] { return view->height() > 0 && view->height() < window.height(); })) << at;
            QApplication::processEvents();
            ViewOverflowScroll* overflow = ViewOverflowScroll::of(view);
            ASSERT_NE(overflow, nullptr);
            ThemeView* last = f.sheet->darkThemeView();
            for (ThemeView* card : {f.sheet->systemThemeView(), f.sheet->lightThemeView(), last})
                EXPECT_GE(card->height(), card->contentView()->minimumSizeHint().height()) << at << " " << card->name()->toStdString();
            // Lambdas and not stored values, because scrolling moves the label and its place in
            // the view has to be worked out anew at each check.
            const auto nameRect = [&] { return QRect(last->nameLabel()->mapTo(view, QPoint()), last->nameLabel()->size()); };
            const auto nameInSight = [&] { return nameRect().top() >= 0 && nameRect().bottom() < view->height(); };
            // The starting condition for the rest: were the name in sight already, both loops
            // would end at once and prove nothing about scrolling.
            ASSERT_GE(nameRect().bottom(), view->height()) << at << ": the name starts below the sheet's edge";
            if (byTab) {
                // Stops at the first Tab that reaches the last card. The limit of 8 ends the loop
                // if focus never gets there, and the next assertion then reports it.
                for (int i = 0; i < 8 && !last->hasFocus(); ++i) ASSERT_TRUE(KitDriver::pressKey(&f.shell.window(), Qt::Key_Tab));
                ASSERT_TRUE(last->hasFocus()) << at;
                QApplication::processEvents();
            } else {
                for (int i = 0; i < 10 && !nameInSight(); ++i) {
                    // An angle delta of -120 is one notch of a common mouse wheel, turned to
                    // scroll down. The pixel delta is left empty, so the angle is what moves the
                    // sheet, in at most ten notches.
                    QWheelEvent wheel(QPointF(10, 10), view->mapToGlobal(QPointF(10, 10)), QPoint(), QPoint(0, -120), Qt::NoButton,
                                      Qt::NoModifier, Qt::NoScrollPhase, false);
                    QCoreApplication::sendEvent(view, &wheel);
                }
            }
            EXPECT_TRUE(nameInSight()) << at << (byTab ? " by Tab" : " by the wheel");
            EXPECT_GE(last->height(), last->contentView()->minimumSizeHint().height()) << at << ": still whole once scrolled";
        }
    }
}

// In a short window the sheet grows from its detent to what the cards need, so nothing is cut off.
TEST(AppThemeViewController, InAShortWindowTheSheetGrowsToKeepEachCardWhole)
{
    for (const int height : {380, 320}) {
        Fixture f;
        f.shell.window().resize(400, height);
        f.present();
        QWidget* view = f.sheet->view();
        ASSERT_TRUE(runUntil([&] { return view->height() > 0 && view->height() < height; })) << height;
        QApplication::processEvents();
        for (ThemeView* card : {f.sheet->systemThemeView(), f.sheet->lightThemeView(), f.sheet->darkThemeView()}) {
            EXPECT_GE(card->height(), card->contentView()->minimumSizeHint().height()) << height << " " << card->name()->toStdString();
            // The casts give both parts one type, without which the braced list could not be
            // deduced.
            for (const QWidget* part : {static_cast<QWidget*>(card->nameLabel()), static_cast<QWidget*>(card->checkBoxImageView())}) {
                // Mapped to the sheet's view and not to the card, since a part can lie well inside
                // its card and still be cut off by the sheet's edge.
                const QRect frame(part->mapTo(view, QPoint()), part->size());
                EXPECT_TRUE(view->rect().contains(frame)) << height << " " << card->name()->toStdString() << " " << part->objectName().toStdString();
            }
        }
    }
}
