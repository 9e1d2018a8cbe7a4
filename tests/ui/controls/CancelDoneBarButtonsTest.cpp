// The navigation bar's Cancel and Done pair of the settings screens.
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/Window.h"
#include "ui/controls/CancelButton.h"
#include "ui/controls/CancelDoneBarButtons.h"
#include "ui/style/UIColor.h"

#include <gtest/gtest.h>

#include <QPointer>

using namespace ornivel;
using namespace ornivel::test;

namespace {
// Installs the pair when its view loads and writes down which action ran. The buttons are a plain
// member, so they exist as soon as the screen is constructed.
class SettingsScreen : public ViewController {
public:
    CancelDoneBarButtons buttons;
    QStringList taps;

protected:
    void viewDidLoad() override
    {
        // Both actions capture this and write to one list, which keeps the order of the taps as
        // well as their number.
        buttons.install(*navigationItem(), this, [this] { taps << "cancel"; }, [this] { taps << "done"; });
    }
};
} // namespace

TEST(CancelDoneBarButtons, CancelSitsLeftAndDoneRightAndEachRunsItsAction)
{
    KitScope scope;
    auto screen = std::make_shared<SettingsScreen>();
    // Reachable before the view loads.
    ASSERT_TRUE(screen->buttons.cancelButton());
    EXPECT_EQ(screen->buttons.doneButton()->title(), "Done");
    EXPECT_EQ(screen->buttons.cancelButton()->title(), "Cancel");
    // Showing the screen loads its view, and that runs install; before this the navigation item
    // does not have the pair.
    scope.show(std::make_shared<NavigationController>(screen));

    EXPECT_EQ(screen->navigationItem()->leftBarButtonItem()->customView(), screen->buttons.cancelButton());
    EXPECT_EQ(screen->navigationItem()->rightBarButtonItem()->customView(), screen->buttons.doneButton());
    EXPECT_EQ(screen->buttons.doneButton()->titleColor(ControlState::Normal), UIColor::orNeutral(UIColor::primary()));
    EXPECT_EQ(screen->buttons.cancelButton()->titleColor(ControlState::Normal),
              UIColor::orNeutral(UIColor::primaryVariant()));

    ASSERT_TRUE(KitDriver::tap(&scope.window(), QStringLiteral("doneButton"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(&scope.window(), QStringLiteral("cancelButton"))) << KitDriver::failureReason().toStdString();
    // Done is tapped first, so swapped actions would give "cancel", "done" and fail.
    EXPECT_EQ(screen->taps, (QStringList{"done", "cancel"}));
}

TEST(CancelDoneBarButtons, APairNeverShownTakesItsButtonsWithIt)
{
    // A QPointer turns null when its object is deleted, which lets the test see the end of buttons
    // it does not own.
    QPointer<Button> cancel;
    QPointer<Button> done;
    {
        // install is not called, so no navigation bar ever takes the buttons over. The pair itself
        // has to delete them at the end of this block.
        CancelDoneBarButtons buttons;
        cancel = buttons.cancelButton();
        done = buttons.doneButton();
    }
    EXPECT_FALSE(cancel);
    EXPECT_FALSE(done);
}
