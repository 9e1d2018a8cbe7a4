// The photo lab's mask step, in a small stand-in of the lab's navigation controller that adopts
// the step's delegate: Apply with and without paint, an earlier mask, erasing, the size slider and
// the back rule.
#include "features/roads/inpainting/mask/MaskingScreens.h"
#include "features/roads/inpainting/mask/MaskingViewController.h"
#include "features/roads/inpainting/mask/ZoomableMaskView.h"
#include "features/roads/inpainting/mask/ZqvDrawView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/views/Slider.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/photolab/MaskingViewControllerDelegate.h"
#include "ui/photolab/PhotoLabConfigurable.h"
#include "ui/style/ImageHelpers.h"

#include <QCoreApplication>

#include <functional>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Being both the navigation controller and the delegate, it hands itself to the step on a push; no
// test sets the delegate. The counter, rather than a flag, lets a test tell one finish from two.
class FakeLab : public NavigationController, public MaskingViewControllerDelegate {
public:
    using NavigationController::NavigationController;
    // Empty for a lab that was opened on its own. The back test fills it, which turns Back from a
    // pop into leaving the lab.
    std::optional<ImageDataset> input;
    ImageDataset output;
    int finished = 0;

    std::optional<PhotoLabParent> photoLabParent() const override { return PhotoLabParent::inPaint; }
    const std::optional<ImageDataset>& inputImageDataset() const override { return input; }
    std::optional<PhotoLabOutputType> outputType() const override { return PhotoLabOutputType::masked; }
    // Returned by reference, so the mask the step writes on Apply lands in the field the tests
    // read.
    ImageDataset& outputImageDataset() override { return output; }
    void finishPhotoLab() override { ++finished; }
};

// Opaque and of a single colour; the tests care about its size and identity, not about its
// content.
Image picture(int width, int height, QColor color = QColor(120, 80, 40))
{
    QImage bitmap(width, height, QImage::Format_ARGB32_Premultiplied);
    bitmap.fill(color);
    return Image(bitmap);
}

class MaskingScreenTest : public ::testing::Test {
protected:
    void SetUp() override { registerMaskingScreens(); }

    // The step as the lab makes it: by identifier, pushed over the crop step.
    MaskingViewController* open(KitScope& scope, std::optional<Image> earlierMask = std::nullopt)
    {
        // The plain root controller stands where the crop step would, so one controller is left on
        // the stack after a pop.
        lab = std::make_shared<FakeLab>(std::make_shared<ViewController>());
        // The original and the cropped picture differ in size on purpose: a mask of 600 by 600 can
        // only have been made to the cropped one.
        lab->output.original = picture(900, 600);
        lab->output.cropped = picture(600, 600);
        // The dataset is complete before the push, so the step finds its picture and any earlier
        // mask from the start.
        lab->output.mask = earlierMask;
        scope.show(lab);
        auto step = Storyboard(PhotoLabConfigurable::kStoryboard).instantiate(PhotoLabConfigurable::kMaskingIdentifier);
        // An unknown identifier or another class gives null here, and the caller's ASSERT reports
        // it. The raw pointer returned below stays valid as long as the lab's stack holds the
        // step.
        auto* screen = dynamic_cast<MaskingViewController*>(step.get());
        if (!screen) return nullptr;
        lab->pushViewController(step, false);
        QCoreApplication::processEvents();
        return screen;
    }

    // Draws a level stroke through the middle of the picture, ending 40 view points short of
    // either side. The ends come from imageRect because the picture's place in the view depends on
    // the window. In a 600 by 600 mask the stroke crosses pixel (300, 300).
    bool paintStroke(MaskingViewController* screen)
    {
        ZoomableMaskView* view = screen->zoomableMaskView();
        const QRectF shown = view->imageRect();
        return KitDriver::drag(view, {shown.left() + 40, shown.center().y()}, {shown.right() - 40, shown.center().y()});
    }

    // Belongs to the fixture, so it outlives the KitScope inside each test. Every call of open
    // replaces it, which lets a loop open a new screen for each case.
    std::shared_ptr<FakeLab> lab;
};

TEST_F(MaskingScreenTest, ApplyHandsThePaintedMaskToTheLabOnlyOnceSomethingIsPainted)
{
    KitScope scope;
    MaskingViewController* screen = open(scope);
    ASSERT_TRUE(screen) << "the step stands under its identifier";
    EXPECT_EQ(screen->delegate(), lab.get()) << "the lab's navigation controller is the delegate";
    EXPECT_TRUE(screen->inputImage && screen->inputImage->isSameObject(*lab->output.cropped));
    EXPECT_TRUE(Screenshots::keep(&scope.window(), "masking_empty_light", "Mask"));

    // The tap itself has to succeed: the button can be reached with nothing painted, and it is the
    // step that declines to finish.
    ASSERT_TRUE(KitDriver::tap(screen->applyButton())) << KitDriver::failureReason().toStdString();
    EXPECT_EQ(lab->finished, 0) << "nothing painted, Apply does nothing";
    EXPECT_FALSE(screen->isDoneDrawing);

    ASSERT_TRUE(paintStroke(screen)) << KitDriver::failureReason().toStdString();
    EXPECT_TRUE(screen->isDoneDrawing);
    ASSERT_TRUE(KitDriver::tap(screen->applyButton()));
    EXPECT_EQ(lab->finished, 1);
    ASSERT_TRUE(lab->output.mask);
    EXPECT_EQ(lab->output.mask->pixelSize(), QSize(600, 600)) << "a pixel per pixel of the cropped picture";
    EXPECT_FALSE(ImageHelpers::isEmptyMask(*lab->output.mask));
}

TEST_F(MaskingScreenTest, ApplyDuringAStrokeDoesNothingAndErasingEverythingMakesItInactiveAgain)
{
    KitScope scope;
    MaskingViewController* screen = open(scope);
    ASSERT_TRUE(screen);
    ASSERT_TRUE(paintStroke(screen));
    ZqvDrawView* draw = screen->zoomableMaskView()->drawView();
    // The touches go straight to the draw view, in the picture's own coordinates, because a drag
    // by KitDriver would also end the stroke. Here it must stay open while Apply is called.
    draw->touchesBegan({300, 100});
    EXPECT_TRUE(screen->isDrawing);
    // The first stroke has already left paint on the mask, so only the unfinished second one can
    // hold Apply back.
    screen->didTapOnRightButton();
    EXPECT_EQ(lab->finished, 0);
    draw->touchesEnded({300, 100});

    ASSERT_TRUE(KitDriver::tap(screen->eraserBtn()));
    EXPECT_TRUE(screen->eraserBtn()->isSelected());
    EXPECT_FALSE(screen->brushBtn()->isSelected());
    // A wide eraser over the whole picture.
    screen->zoomableMaskView()->setPenWidth(100);
    // Sixteen passes, at y = 0, 40, up to 600. They stand 40 apart against a pen of 100, so
    // neighbouring passes overlap and leave no strip, and they start and end 50 outside the
    // picture so that its edges are erased too.
    for (int y = 0; y <= 600; y += 40) {
        draw->touchesBegan({-50, double(y)});
        draw->touchesEnded({650, double(y)});
    }
    EXPECT_FALSE(screen->isDoneDrawing);
    screen->didTapOnRightButton();
    EXPECT_EQ(lab->finished, 0);
}

TEST_F(MaskingScreenTest, AnEarlierMaskShowsAtOnceAndSurvivesLaterLayoutPasses)
{
    QImage earlier(600, 600, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels, so it is cleared before the line is drawn. The line
    // lies on row 10, far from the stroke on row 300, and each can be checked without the other.
    earlier.fill(Qt::transparent);
    for (int x = 0; x < 600; ++x) earlier.setPixel(x, 10, qRgba(255, 255, 255, 255));
    KitScope scope;
    MaskingViewController* screen = open(scope, Image(earlier));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->isDoneDrawing) << "Apply is active with the earlier mask";

    ASSERT_TRUE(paintStroke(screen));
    // The new width forces another layout pass. If that pass loaded the earlier mask again, the
    // stroke painted just before would be lost.
    scope.window().resize(scope.window().width() + 20, scope.window().height());
    QCoreApplication::processEvents();
    const std::optional<Image> mask = screen->zoomableMaskView()->drawView()->image();
    ASSERT_TRUE(mask);
    // The bound of 200 instead of 255 leaves room for smoothed edges.
    EXPECT_GT(qAlpha(mask->bitmap().pixel(300, 300)), 200) << "the new stroke is still there after a layout pass";
    EXPECT_GT(qAlpha(mask->bitmap().pixel(300, 10)), 200) << "and so is the earlier mask";
}

TEST_F(MaskingScreenTest, TheSliderSetsTheBrushInHundredthsAndZeroKeepsTheLastWidth)
{
    KitScope scope;
    MaskingViewController* screen = open(scope);
    ASSERT_TRUE(screen);
    // The slider runs from 0 to 1 and the width counts in hundredths: 0.4 gives 40.
    ASSERT_TRUE(KitDriver::dragSlider(screen->sizeSlider(), 0.4f));
    EXPECT_EQ(screen->zoomableMaskView()->drawView()->penWidth(), 40u);
    // At zero the two views differ: the zoomable view reports 0 while the draw view goes on with
    // 40, so there is still a pen to paint with.
    screen->sizeSlide(0.0f);
    EXPECT_EQ(screen->zoomableMaskView()->penWidth(), 0u);
    EXPECT_EQ(screen->zoomableMaskView()->drawView()->penWidth(), 40u);
}

// A click waits to see whether it becomes a double-click; a pen chosen meanwhile (Tab and Space
// reach the tools at once) is for what comes next.
TEST_F(MaskingScreenTest, AWaitingClickPaintsWithThePenItWasMadeWith)
{
    struct Case {
        const char* name;
        bool erasing;          // the pen of the click
        bool onStroke;         // the click lands on the painted stroke, else beside it
        QPointF probe;         // where the mask is read, from the click, in view points
        int alpha;             // what the mask holds there once the click has painted
        // Returns void because a failed ASSERT inside a lambda is a bare return. It ends the
        // lambda alone; the loop goes on with the test marked as failed.
        std::function<void(MaskingViewController*)> meanwhile;
    };
    // In each case the wrong pen would give another alpha. The eraser would leave 0 beside the
    // stroke where 255 is expected, and the brush would leave the stroke's 255 where 0 is. In the
    // third, the point 30 above the click is out of a thin pen's reach but within that of a pen of
    // 100, which spreads 50 to each side.
    const QList<Case> cases = {
        {"a brush click, then the eraser", false, false, {}, 255,
         [](MaskingViewController* s) { ASSERT_TRUE(KitDriver::tap(s->eraserBtn())); }},
        {"an eraser click, then the brush", true, true, {}, 0,
         [](MaskingViewController* s) { ASSERT_TRUE(KitDriver::tap(s->brushBtn())); }},
        {"a thin click, then a wide brush", false, false, {0, 30}, 0,
         [](MaskingViewController* s) { ASSERT_TRUE(KitDriver::dragSlider(s->sizeSlider(), 1.0f)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KitScope scope;
        MaskingViewController* screen = open(scope);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(paintStroke(screen));
        if (c.erasing) ASSERT_TRUE(KitDriver::tap(screen->eraserBtn()));
        ZoomableMaskView* view = screen->zoomableMaskView();
        const QRectF shown = view->imageRect();
        // Beside the stroke means 80 view points above it, on unpainted ground.
        const QPointF click(shown.center().x(), shown.center().y() - (c.onStroke ? 0 : 80));
        ASSERT_TRUE(KitDriver::tapAt(view, click));
        // Without this check a click painted at once would pass the test too, as the pen would
        // change too late to matter.
        ASSERT_TRUE(view->hasPendingTap());
        c.meanwhile(screen);
        // A second on the scope's clock is longer than the wait for a double-click, so the click
        // now counts as single and is painted.
        scope.advance(1);
        ASSERT_FALSE(view->hasPendingTap());
        // The click is in view points and the mask in picture pixels, so the point is mapped
        // before it is read.
        const QPoint at = view->mapToContent(click - c.probe).toPoint();
        EXPECT_EQ(qAlpha(view->drawView()->image()->bitmap().pixel(at)), c.alpha);
    }
}

TEST_F(MaskingScreenTest, BackPopsToTheCropStepOrLeavesTheWholeLabWhenItEditsAPicture)
{
    {
        KitScope scope;
        MaskingViewController* screen = open(scope);
        ASSERT_TRUE(screen);
        screen->didTapOnBackButton();
        EXPECT_TRUE(runUntil([&] { return lab->viewControllers().size() == 1; }));
    }
    {
        KitScope scope;
        auto root = std::make_shared<ViewController>();
        scope.show(root);
        lab = std::make_shared<FakeLab>(std::make_shared<ViewController>());
        // Set before the step is pushed; a lab with an input is one that edits an existing
        // picture.
        lab->input = ImageDataset{picture(10, 10), picture(10, 10), std::nullopt};
        lab->output.cropped = picture(300, 300);
        // The lab has to be presented, not shown as the window's root, or there would be nothing
        // to dismiss.
        root->present(lab, false);
        auto step = Storyboard(PhotoLabConfigurable::kStoryboard).instantiate<MaskingViewController>(PhotoLabConfigurable::kMaskingIdentifier);
        ASSERT_TRUE(step);
        lab->pushViewController(step, false);
        QCoreApplication::processEvents();
        step->didTapOnBackButton();
        EXPECT_TRUE(runUntil([&] { return !root->presentedViewController(); })) << "the whole lab is dismissed";
    }
}

TEST_F(MaskingScreenTest, Screenshots)
{
    for (const bool dark : {false, true}) {
        KitScope scope;
        // The style is set before the screen opens, so the screen is built in it from the start.
        scope.window().setOverrideUserInterfaceStyle(dark ? UserInterfaceStyle::Dark : UserInterfaceStyle::Light);
        MaskingViewController* screen = open(scope);
        ASSERT_TRUE(screen);
        ASSERT_TRUE(paintStroke(screen));
        EXPECT_TRUE(Screenshots::keep(&scope.window(), dark ? "masking_painted_dark" : "masking_painted_light", "Mask"));
    }
}

} // namespace
