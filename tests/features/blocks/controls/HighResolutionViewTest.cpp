/*
 * Checks the high-resolution switch and the notice it raises, against flags in the shared home
 * state. Turning the switch on reports to the host and then shows the notice. Closing the notice
 * sets isFirstTimeToggleUpdated, and if it was ticked also HighResActiveForSession, which keeps
 * later notices away. show() has to run before switchOn() or dialog(), since both reach into the
 * scope it creates. Two tests do without it: one uses a view outside any screen, the other takes
 * pictures of the states.
 */
#include "features/blocks/controls/HighResolutionDelegate.h"
#include "features/blocks/controls/HighResolutionView.h"
#include "features/blocks/controls/HightResDialogViewController.h"
#include "features/blocks/controls/SettingHeaderView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/views/Switch.h"
#include "tests/features/blocks/controls/ControlsFixture.h"
#include "ui/controls/FeatureNotAvailableLabelView.h"
#include "ui/style/ViewAlpha.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Besides the value, each report notes whether the notice was up at that moment, which lets a test
// prove that the host hears first. Without a shownDialog function the note is false, as calling an
// empty std::function would throw.
struct RecordingHighResHost : QObject, HighResolutionDelegate {
    void highResDidChange(bool isOn) override
    {
        changes << isOn;
        dialogShownWhenTold << bool(shownDialog && shownDialog());
    }
    void highResPinDidChange(bool pinned) override { pins << pinned; }
    QList<bool> changes;
    QList<bool> pins;
    QList<bool> dialogShownWhenTold;
    std::function<bool()> shownDialog;
};

class HighResolutionViewTest : public ControlsFixture {
protected:
    // Null when something other than the notice is on top, so it serves both to find the notice
    // and to see that it has gone.
    HightResDialogViewController* dialog()
    {
        return dynamic_cast<HightResDialogViewController*>(KitDriver::topMost(&scope->window()));
    }

    // Switches on and, when the notice comes, closes it ticked or not. Whether it came.
    bool switchOn(bool tick)
    {
        // EXPECT is used throughout because ASSERT returns without a value and does not compile in
        // a function that returns bool.
        EXPECT_TRUE(KitDriver::tap(view->toggleSwitch()));
        // No waiting: the notice has to be on the stack as soon as the tap returns. Only its
        // button may take longer to appear.
        if (!dialog()) return false;
        HightResDialogViewController* shown = dialog();
        EXPECT_TRUE(runUntil([&] { return shown->okayButton()->isVisible(); }));
        if (tick) EXPECT_TRUE(KitDriver::tap(shown->checkBox()));
        EXPECT_TRUE(KitDriver::tap(shown->okayButton()));
        EXPECT_TRUE(runUntil([&] { return dialog() == nullptr; }));
        return true;
    }

    void show()
    {
        scope = std::make_unique<KitScope>();
        scope->show(std::make_shared<ControlsScreen>([&](QWidget* root, QVBoxLayout* column) {
            view = new HighResolutionView(root);
            view->setHomeViewModel(home);
            view->setDelegate(&host);
            column->addWidget(view);
        }));
        // Asked at the time of each report, so it sees the window as it is then.
        host.shownDialog = [this] { return dialog() != nullptr; };
    }

    std::unique_ptr<KitScope> scope;
    HighResolutionView* view = nullptr;
    RecordingHighResHost host;
};

} // namespace

TEST_F(HighResolutionViewTest, TheNoticeComesBackUntilClosedTicked)
{
    show();
    EXPECT_FALSE(home->HighResActiveForSession);
    EXPECT_FALSE(home->isFirstTimeToggleUpdated);

    // On: the host hears true first, then the notice is shown; closed unticked.
    ASSERT_TRUE(switchOn(false));
    EXPECT_EQ(host.changes, QList<bool>{true});
    // False means that the notice was not up yet when the host was told.
    EXPECT_EQ(host.dialogShownWhenTold, QList<bool>{false});
    EXPECT_TRUE(view->isOn);
    EXPECT_TRUE(view->isUpdated());
    EXPECT_FALSE(home->HighResActiveForSession);
    EXPECT_TRUE(home->isFirstTimeToggleUpdated) << "the result flow switches it off after one generation";

    // Off never shows it; on again shows it again, now closed ticked.
    ASSERT_TRUE(KitDriver::tap(view->toggleSwitch()));
    EXPECT_EQ(dialog(), nullptr);
    // The switch is back at the default, off, so nothing counts as changed.
    EXPECT_FALSE(view->isUpdated());
    ASSERT_TRUE(switchOn(true));
    EXPECT_TRUE(home->HighResActiveForSession);

    // From then on for the rest of the run: no notice.
    ASSERT_TRUE(KitDriver::tap(view->toggleSwitch()));
    // switchOn() returns before it looks at its argument when no notice comes, so false here means
    // nothing for the tick.
    EXPECT_FALSE(switchOn(false));
    EXPECT_EQ(host.changes, (QList<bool>{true, false, true, false, true}));
    EXPECT_TRUE(view->toggleSwitch()->isOn());
}

// Laid over the whole window, the notice is no sheet that Escape closes by itself: Escape answers
// it as Okay does, its tick kept.
TEST_F(HighResolutionViewTest, EscapeAnswersTheNoticeAsOkayDoes)
{
    show();
    ASSERT_TRUE(KitDriver::tap(view->toggleSwitch()));
    HightResDialogViewController* shown = dialog();
    ASSERT_TRUE(shown);
    // Waits for the button and for the end of the transition, so that the tap and the key reach a
    // notice that has settled.
    ASSERT_TRUE(runUntil([&] { return shown->okayButton()->isVisible() && !scope->window().presentationStack().isTransitioning(); }));
    ASSERT_TRUE(KitDriver::tap(shown->checkBox()));
    ASSERT_TRUE(KitDriver::pressKey(&scope->window(), Qt::Key_Escape));
    ASSERT_TRUE(runUntil([&] { return dialog() == nullptr; }));
    // Set only for a ticked notice, so this shows that Escape took the tick along.
    EXPECT_TRUE(home->HighResActiveForSession);
    EXPECT_TRUE(home->isFirstTimeToggleUpdated);
    EXPECT_TRUE(view->toggleSwitch()->isOn());
}

TEST_F(HighResolutionViewTest, ANoticeWhoseSwitchIsGoneChangesNoFlag)
{
    show();
    ASSERT_TRUE(KitDriver::tap(view->toggleSwitch()));
    HightResDialogViewController* shown = dialog();
    ASSERT_TRUE(shown);
    ASSERT_TRUE(KitDriver::tap(shown->checkBox()));
    delete view; // the presenting screen's control went away; the notice does not keep it alive
    // Cleared so that nothing later can reach the deleted view.
    view = nullptr;
    ASSERT_TRUE(KitDriver::tap(shown->okayButton()));
    ASSERT_TRUE(runUntil([&] { return dialog() == nullptr; }));
    // In the Escape test a ticked notice sets both flags; with the switch gone they keep their
    // first value.
    EXPECT_FALSE(home->HighResActiveForSession);
    EXPECT_FALSE(home->isFirstTimeToggleUpdated);
}

TEST_F(HighResolutionViewTest, AssignedStateUnavailableModelAndPin)
{
    // Has no parent and is never shown, which is the state the missing-parent case below needs.
    HighResolutionView detached;
    detached.setHomeViewModel(home);
    RecordingHighResHost silent;
    detached.setDelegate(&silent);
    detached.isOn = true;
    // Assigning isOn alone does not move the switch; updateToggle() carries the value over.
    detached.updateToggle();
    EXPECT_TRUE(detached.toggleSwitch()->isOn());
    EXPECT_TRUE(detached.isUpdated());
    EXPECT_TRUE(silent.changes.isEmpty()) << "an assignment is not reported";
    // isUpdated() measures against this default: on against off was a change, on against on is
    // none.
    home->defaultHightRes = true;
    detached.updateToggle();
    EXPECT_FALSE(detached.isUpdated());

    // Outside a screen: no notice, a console line, the switch stays on.
    detached.toggleAction(true);
    EXPECT_TRUE(diagnostics.contains("From Func presentHighResDialog(): parent not found"));

    detached.isEnabled = false;
    detached.updateEnabledState();
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(detached.interactiveView()), 0.5);
    EXPECT_FALSE(KitDriver::isTappable(detached.toggleSwitch()));
    // Asks isHidden() because isVisible() would be false for any child of a view that was never
    // shown.
    EXPECT_FALSE(detached.featureNotAvailableView()->isHidden());

    detached.header()->pinAction();
    detached.header()->pinAction();
    // pinAction() flips the pin, so two calls report true and then false.
    EXPECT_EQ(silent.pins, (QList<bool>{true, false}));
}

TEST_F(HighResolutionViewTest, Screenshots)
{
    // A local scope hides the fixture's member, which stays empty here; the dialog() helper, which
    // reads that member, cannot be used in this test.
    KitScope scope;
    HightResDialogViewController* notice = nullptr;
    // Puts three states in one picture: off, on and pinned, and unavailable. The views get no
    // delegate, as nothing is reported.
    std::shared_ptr<ControlsScreen> screen = std::make_shared<ControlsScreen>([&](QWidget* root, QVBoxLayout* column) {
        auto* off = new HighResolutionView(root);
        off->setHomeViewModel(home);
        auto* on = new HighResolutionView(root);
        on->setHomeViewModel(home);
        on->isOn = true;
        on->updateToggle();
        on->header()->setPinned(true);
        auto* unavailable = new HighResolutionView(root);
        unavailable->setHomeViewModel(home);
        unavailable->isEnabled = false;
        unavailable->updateEnabledState();
        column->addWidget(off);
        column->addWidget(on);
        column->addWidget(unavailable);
    });
    scope.show(screen);
    shoot(scope, "tti_high_resolution");

    // Made directly instead of through a switch, so the picture does not depend on the flags that
    // decide whether a notice comes.
    auto dialog = std::make_shared<HightResDialogViewController>(*home);
    notice = dialog.get();
    screen->present(dialog, false);
    // The button is tested for null first, as it may not exist until the notice has loaded its
    // view.
    ASSERT_TRUE(runUntil([&] { return notice->okayButton() && notice->okayButton()->isVisible(); }));
    notice->checkboxAction();
    shoot(scope, "tti_high_resolution_notice");
}
