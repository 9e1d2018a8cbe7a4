// The advanced-settings sheet in a window smaller than a phone: every control is reached.
#include "features/roads/text_to_image/edit/AdvanceSettingsScreens.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/advanced/TTIAdvanceNav.h"
#include "features/blocks/controls/HighResolutionView.h"
#include "features/blocks/controls/SeedView.h"
#include "features/blocks/controls/StepsView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/CheckBox.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/views/Switch.h"
#include "platform/kit/controllers/Window.h"
#include "tests/features/blocks/controls/ControlsFixture.h"
#include "tests/features/blocks/advanced/RecordingAdvanceHost.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Each call of present() replaces the window, the sheet and the controls, so pointers taken from
// an earlier sheet must be fetched again.
class AdvanceSettingsScrollTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // present() instantiates the sheet from its storyboard by name, so the screens are
        // registered beforehand.
        registerAdvanceSettingsScreens();
    }

    // Presents the sheet as the home does: a large sheet whose own scroll view is kept still.
    void present(QSize window)
    {
        // The old scope is destroyed before the next is built. Assignment alone would build the
        // new one first, and two would exist at once.
        scope.reset();
        scope = std::make_unique<KitScope>();
        // An empty screen is enough here, as it only serves to present the sheet.
        root = std::make_shared<ControlsScreen>([](QWidget*, QVBoxLayout*) {});
        scope->show(root);
        scope->window().resize(window);
        nav = Storyboard(TTIAdvanceNav::kStoryboard).instantiate<TTIAdvanceNav>(TTIAdvanceNav::kIdentifier);
        ASSERT_TRUE(nav);
        screen = std::dynamic_pointer_cast<TTIAdvanceFeatureViewController>(nav->viewControllers().first());
        ASSERT_TRUE(screen);
        screen->setDelegate(&host);
        screen->homeViewModel = home;
        // Set before the sheet is presented, as the test is about a sheet that opens with its
        // scroll view already disabled.
        screen->isScrollEnabled = false;
        nav->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
        nav->sheetPresentationController()->setDetents({SheetDetent::large()});
        nav->sheetPresentationController()->setPrefersGrabberVisible(true);
        root->present(nav, false);
        ASSERT_TRUE(runUntil([&] { return screen->isViewLoaded() && screen->view()->isVisible(); }));
        // One more round of events lets pending layout settle before the tests measure positions.
        QCoreApplication::processEvents();
    }

    std::unique_ptr<KitScope> scope;
    std::shared_ptr<ControlsScreen> root;
    std::shared_ptr<TTIAdvanceNav> nav;
    std::shared_ptr<TTIAdvanceFeatureViewController> screen;
    RecordingAdvanceHost host;
};

} // namespace

TEST_F(AdvanceSettingsScrollTest, KeptStillByItsPresenterTheSheetStillScrollsToItsLastControlsInASmallWindow)
{
    fetch(R"({"text_to_image_aspect_ratios": [{"id": 1, "ratio": "1:1", "width": 512, "height": 512},
              {"id": 2, "ratio": "16:9", "width": 16, "height": 9}, {"id": 3, "ratio": "9:16", "width": 9, "height": 16}]})");
    // The home keeps the sheet's own scroll view still; at scale 2 on a 1280 x 1024 screen the
    // window is 390 x 472 points, in a 400 x 600 window 400 x 600.
    for (const QSize window : {QSize(390, 472), QSize(400, 600)}) {
        present(window);
        Switch* highRes = screen->highResView()->toggleSwitch();
        EXPECT_FALSE(KitDriver::isTappable(highRes)) << "below the sheet's edge at first";
        // A drag over the sheet's content moves it, as far as its end.
        QWidget* sheet = screen->view();
        // Each drag runs from 20 points above the bottom edge up to y = 40, so a sheet 400 high is
        // dragged by 340. The loop stops once the switch can be tapped; the limit of six turns a
        // sheet that won't scroll into a failure rather than an endless loop.
        for (int i = 0; i < 6 && !KitDriver::isTappable(highRes); ++i)
            ASSERT_TRUE(KitDriver::drag(sheet, QPointF(20, sheet->height() - 20), QPointF(20, 40)));
        ASSERT_TRUE(KitDriver::isTappable(highRes)) << KitDriver::failureReason().toStdString();
        // How far the sheet ends up scrolled depends on the window, so either of the two controls
        // being in reach is enough.
        EXPECT_TRUE(KitDriver::isTappable(screen->seedView()->checkBoxFixed()) || KitDriver::isTappable(screen->stepsView()))
            << "the controls above it are reached on the way";
        shoot(*scope, QStringLiteral("advance_settings_scrolled_%1x%2").arg(window.width()).arg(window.height()));
        ASSERT_TRUE(KitDriver::tap(highRes));
        // The switch starts off, so one tap has to report 1.
        EXPECT_TRUE(host.events.contains("highRes 1")) << host.events.join(" | ").toStdString();
        // The host is shared by both windows; without clearing it, the second pass could succeed
        // on the first one's event.
        host.events.clear();
    }
}
