/*
 * Checks the control that takes a reference picture and the sheet that offers a change of model.
 * The fixture swaps the photo picker for a function that answers at once: it records who asked and
 * hands over nextPick, or does nothing if that is empty. A picked picture then passes through the
 * view to the recording host, and settled waits until the view's flag and its visible area agree.
 * Since the picker is set through the class and not on one view, TearDown clears it after each
 * test.
 */
#include "features/blocks/controls/SettingHeaderView.h"
#include "features/blocks/controls/UnclipModelUpdateViewController.h"
#include "features/blocks/controls/UnclipView.h"
#include "features/blocks/controls/unclipModelUpdateVCDelagate.h"
#include "features/blocks/controls/UnclipViewDelegate.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/ImageView.h"
#include "tests/features/blocks/controls/ControlsFixture.h"
#include "tests/support/ScreenChecks.h"
#include "ui/controls/FeatureNotAvailableLabelView.h"
#include "ui/style/ViewAlpha.h"

#include <QAccessible>
#include <QApplication>
#include <QPainter>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A removal is recorded as a null image, so the length of images counts picks and removals
// together.
struct RecordingUnclipHost : QObject, UnclipViewDelegate {
    bool allowsComponentOnboarding() override { return true; }
    void unclipImageDidChange(const Image& image) override { images << image; }
    void unclipPinDidChange(bool pinned) override { pins << pinned; }
    QList<Image> images;
    QList<bool> pins;
};

Image picture(QColor colour, QSize size = {120, 90})
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(colour);
    // Paints the top left quarter white, 60 by 45 in the default size, so the picture is not one
    // flat colour. The painter is a temporary that ends with this statement, so painting is
    // finished before the image is passed on.
    QPainter(&image).fillRect(QRect(QPoint(0, 0), size / 2), Qt::white);
    return Image(image);
}

class UnclipViewTest : public ControlsFixture {
protected:
    void SetUp() override
    {
        ControlsFixture::SetUp();
        // The photo lab: hands back an original and a crop, as picked by the user.
        UnclipView::setPhotoPicker([this](ViewController* parent, UnclipView::Done done) {
            // Recorded before the pick is looked at, so pickerParents counts every opening,
            // including those that end without a picture.
            pickerParents << parent;
            // Not calling done stands for a user who leaves the picker. The crop is small and red
            // so that it cannot be mistaken for the original in a comparison.
            if (nextPick) done(*nextPick, picture(Qt::red, {10, 10}), Image());
        });
    }
    void TearDown() override
    {
        // The installed function captures this fixture, so it must not stay behind for a later
        // test to call once the fixture is gone.
        UnclipView::setPhotoPicker({});
        ControlsFixture::TearDown();
    }

    // Called by each test that needs a screen and not from SetUp, because one test works with a
    // view outside any screen. Until then view and scope are null.
    void show()
    {
        scope = std::make_unique<KitScope>();
        scope->show(std::make_shared<ControlsScreen>([&](QWidget* root, QVBoxLayout* column) {
            view = new UnclipView(root);
            view->setHomeViewModel(home);
            view->setDelegate(&host);
            column->addWidget(view);
        }));
    }

    // Waits for both signs together, as the flag and the visible area need not change at the same
    // moment.
    bool settled(bool pictureShown)
    {
        return runUntil([&] { return view->isUpdated() == pictureShown && view->activeView()->isVisible() == pictureShown; });
    }

    std::unique_ptr<KitScope> scope;
    UnclipView* view = nullptr;
    RecordingUnclipHost host;
    std::optional<Image> nextPick;
    QList<ViewController*> pickerParents;
};

} // namespace

TEST_F(UnclipViewTest, PickingShowsTheOriginalAndRemovingReportsNone)
{
    show();
    EXPECT_FALSE(view->isUpdated());
    EXPECT_TRUE(view->inActiveView()->isVisible());

    // Leaving the picker without a picture changes nothing.
    ASSERT_TRUE(KitDriver::tap(view->inActiveView()));
    EXPECT_EQ(pickerParents.size(), 1);
    EXPECT_TRUE(host.images.isEmpty());

    const Image original = picture(QColor(60, 120, 200));
    nextPick = original;
    ASSERT_TRUE(KitDriver::tap(view->inActiveView()));
    ASSERT_EQ(host.images.size(), 1);
    EXPECT_TRUE(host.images[0] == original) << "the original, not the crop";
    ASSERT_TRUE(settled(true));
    EXPECT_TRUE(view->imageView()->image() == original);
    shoot(*scope, "tti_reference_image_picked");

    // The change area picks again.
    ASSERT_TRUE(KitDriver::tap(view->changeView()));
    // Three openings so far: one left without a picture, one pick and one change.
    EXPECT_EQ(pickerParents.size(), 3);

    ASSERT_TRUE(KitDriver::tap(view->removeImageBtn()));
    // nextPick was still set when the change area was tapped, so the same picture was reported a
    // second time. The pick, the repeat and the null image for the removal make three.
    ASSERT_EQ(host.images.size(), 3);
    EXPECT_TRUE(host.images.last().isNull());
    ASSERT_TRUE(settled(false));
}

// The add and change areas are controls: Tab reaches them, Space and Return open the picker, and
// so does a screen reader's press; an unavailable one is neither a stop nor pressed.
TEST_F(UnclipViewTest, TheAddAndChangeAreasOpenThePickerByKeysAndByAScreenReader)
{
    show();
    scope->activate();
    // Stops after 20 presses, so a target that is not a tab stop gives false instead of an endless
    // loop. The test uses that result at its end to show that the unavailable area is passed over.
    const auto tabTo = [&](QWidget* target) {
        for (int presses = 0; presses < 20 && QApplication::focusWidget() != target; ++presses)
            if (!KitDriver::pressKey(&scope->window(), Qt::Key_Tab)) return false;
        return QApplication::focusWidget() == target;
    };
    // Goes the way a screen reader does: the area has to present itself as a button with actions,
    // otherwise nothing is pressed and the result is false.
    const auto press = [](QWidget* area) {
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(area);
        if (!control || control->role() != QAccessible::Button || !control->actionInterface()) return false;
        control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        return true;
    };

    ASSERT_TRUE(tabTo(view->inActiveView())) << "Tab reaches the add area";
    ASSERT_TRUE(KitDriver::pressKey(&scope->window(), Qt::Key_Space));
    // nextPick is still empty, so Space opens the picker without a result. The add area stays in
    // place with the focus, ready for Return.
    EXPECT_EQ(pickerParents.size(), 1);
    nextPick = picture(QColor(60, 120, 200));
    ASSERT_TRUE(KitDriver::pressKey(&scope->window(), Qt::Key_Return));
    ASSERT_EQ(host.images.size(), 1);
    ASSERT_TRUE(settled(true));

    ASSERT_TRUE(tabTo(view->changeView())) << "and the change area once a picture shows";
    ASSERT_TRUE(KitDriver::pressKey(&scope->window(), Qt::Key_Space));
    EXPECT_EQ(pickerParents.size(), 3);
    EXPECT_EQ(QAccessible::queryAccessibleInterface(view->changeView())->text(QAccessible::Name), QString("Change image"));
    ASSERT_TRUE(press(view->changeView()));
    EXPECT_EQ(pickerParents.size(), 4);

    view->isEnabled = false;
    view->updateEnabledState();
    ASSERT_TRUE(settled(false));
    EXPECT_FALSE(tabTo(view->inActiveView())) << "no stop while unavailable";
    // The result is left unchecked, since either answer is fine for an unavailable area; what
    // counts is that the number of openings stays at 4.
    press(view->inActiveView());
    EXPECT_EQ(pickerParents.size(), 4);
}

TEST_F(UnclipViewTest, DisablingDropsThePictureSilentlyAndEnablingDoesNotBringItBack)
{
    show();
    // Sets the picture as a host would when it restores a job: the field is assigned and
    // reloadImage brings the view in line with it, without a report.
    view->image = picture(Qt::darkGreen);
    view->reloadImage();
    ASSERT_TRUE(settled(true));

    view->isEnabled = false;
    view->updateEnabledState();
    ASSERT_TRUE(settled(false));
    EXPECT_TRUE(host.images.isEmpty()) << "the host is not told";
    EXPECT_DOUBLE_EQ(ViewAlpha::alpha(view->interactiveView()), 0.5);
    EXPECT_FALSE(view->notAvailableView()->isHidden());
    EXPECT_EQ(view->notAvailableView()->titleText(), QString("This feature is only supported with the v4.1 model."));
    // Here a tap that fails is the expected result, and the empty list of openings confirms that
    // nothing got through.
    EXPECT_FALSE(KitDriver::tap(view->inActiveView())) << "no touches while unavailable";
    EXPECT_TRUE(pickerParents.isEmpty());
    shoot(*scope, "tti_reference_image_unavailable");

    view->isEnabled = true;
    view->updateEnabledState();
    ASSERT_TRUE(settled(false));
    EXPECT_TRUE(view->image.isNull());

    view->header()->pinAction();
    view->header()->pinAction();
    EXPECT_EQ(host.pins, (QList<bool>{true, false}));
}

TEST_F(UnclipViewTest, OutsideAScreenNothingOpens)
{
    // Without a screen around it the view finds no parent controller to open the picker from. It
    // leaves the picker uncalled and writes a diagnostic, whose wording is compared as it stands.
    UnclipView detached;
    detached.setHomeViewModel(home);
    detached.openPhotoPicker();
    EXPECT_TRUE(pickerParents.isEmpty());
    EXPECT_TRUE(diagnostics.contains("From Func openPhotoPicker(_:): parent not found"));
}

TEST_F(UnclipViewTest, Screenshots)
{
    show();
    EXPECT_TRUE(ScreenChecks::drew(KitDriver::screenshot(&scope->window())));
    EXPECT_TRUE(ScreenChecks::showsText(&scope->window(), QStringLiteral("Add a picture to guide the result")));
    EXPECT_EQ(ScreenChecks::cutTexts(&scope->window()), QStringList());
    shoot(*scope, "tti_reference_image_empty");
}

namespace {
struct RecordingPicker : QObject, unclipModelUpdateVCDelagate {
    // Counts the calls, so a sheet that confirmed twice would show up as 2.
    void didConfirmModelUpdate() override { ++confirmed; }
    int confirmed = 0;
};
} // namespace

TEST_F(UnclipViewTest, TheModelSheetConfirmsOnlyTheSwitchAfterItCloses)
{
    // Each choice by a click, and each by the keyboard alone: Tab to the row, then Return or Space.
    struct Choice {
        bool update;
        std::optional<Qt::Key> key;
    };
    for (const auto& [update, key] : {Choice{false, {}}, Choice{true, {}}, Choice{false, Qt::Key_Return}, Choice{true, Qt::Key_Space}}) {
        SCOPED_TRACE(testing::Message() << "update " << update << (key ? " by key" : " by click"));
        // Each round has its own scope, screen and sheet, so no focus or open sheet carries over
        // from the choice before. Inside the loop this name hides the fixture's scope.
        KitScope scope;
        auto screen = std::make_shared<ControlsScreen>([](QWidget*, QVBoxLayout*) {});
        scope.show(screen);
        RecordingPicker picker;
        auto sheet = std::make_shared<UnclipModelUpdateViewController>();
        sheet->setDelegate(&picker);
        screen->present(sheet, false);
        // The row may not exist until the sheet has built its view, so the pointer is tested
        // before its visibility.
        ASSERT_TRUE(runUntil([&] { return sheet->keepModelView() && sheet->keepModelView()->isVisible(); }));
        if (update && !key) shoot(scope, "tti_reference_image_model_sheet");
        QWidget* row = update ? sheet->updateModelView() : sheet->keepModelView();
        if (key) {
            scope.activate();
            // Ten presses are the limit for reaching the row; the check after the loop tells a row
            // that was reached from one that was not.
            for (int presses = 0; presses < 10 && QApplication::focusWidget() != row; ++presses)
                ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Tab));
            ASSERT_EQ(QApplication::focusWidget(), row) << "Tab reaches the row";
            ASSERT_TRUE(KitDriver::pressKey(&scope.window(), *key));
        } else {
            ASSERT_TRUE(KitDriver::tap(row));
        }
        // Closing runs on the scope's clock, so each poll moves it on by one step until the screen
        // no longer presents the sheet. The count is read only after that: 1 for the switch, 0 for
        // keeping the model.
        ASSERT_TRUE(runUntil([&] {
            scope.advance(1);
            return screen->presentedViewController() == nullptr;
        }));
        EXPECT_EQ(picker.confirmed, update ? 1 : 0);
    }
}
