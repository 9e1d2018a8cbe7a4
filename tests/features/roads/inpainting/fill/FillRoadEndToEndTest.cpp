// The fill road in process with the program's container: the home, a sample, a stroke, "a hat"
// typed on the prompt sheet, Generate, three inpainting requests at the stand-in with that mask,
// the single-image result, and the picture saved into the Pictures folder.
#include "features/roads/inpainting/fill/PhotoEditorViewController.h"
#include "features/roads/inpainting/home/GifCollectionViewCell.h"
#include "features/roads/inpainting/mask/ZoomableMaskView.h"
#include "features/roads/inpainting/mask/ZqvDrawView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "features/blocks/single_result/SingleImageResultViewModel.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/KeyboardCursor.h"
#include "platform/kit/controllers/Window.h"
#include "tests/features/roads/inpainting/fill/FillRoadFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/Screenshots.h"

#include <QAccessible>
#include <QApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class FillRoadEndToEndTest : public FillRoadFixture {};

// Counts the entries that already hold an image. An entry still waiting for its picture adds
// nothing, so 3 means that three results have arrived.
int filled(const SingleImageResultViewController& screen)
{
    int count = 0;
    for (const auto& entry : screen.loadedImages) count += entry.image ? 1 : 0;
    return count;
}

TEST_F(FillRoadEndToEndTest, ASampleAStrokeAndInsertAHatReachTheStandInAndTheResultIsSaved)
{
    KitScope scope;
    auto home = openHome(scope);
    ASSERT_TRUE(home) << "the home stands under its identifier";
    // Laid out at once, so that the card exists when it is asked for by its index.
    home->collectionView()->layoutIfNeeded();

    auto* card = qobject_cast<GifCollectionViewCell*>(home->collectionView()->cellForItem(IndexPath::forItem(0, 1)));
    ASSERT_TRUE(card) << "the sample's video card";
    ASSERT_TRUE(KitDriver::tap(card->gifImageView())) << KitDriver::failureReason().toStdString();
    // The sample is downloaded before the fill screen opens, hence the long limit.
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<GenerativeFillViewController*>(navigation->topViewController()); }, 20'000))
        << "the downloaded sample opens the fill screen";
    auto* fill = dynamic_cast<GenerativeFillViewController*>(navigation->topViewController());
    ASSERT_TRUE(fill->inputImage);
    // The mask sent later is measured against this same size.
    EXPECT_EQ(fill->inputImage->pixelSize(), kSampleSize);
    scope.advance(4); // the first hint comes and goes
    QCoreApplication::processEvents();

    ZoomableMaskView* maskView = fill->zoomingMaskView();
    // The stroke is placed relative to the picture as shown: from 30 to 70 percent of its width at
    // half its height. A picture 300 wide starting at 0 would be painted from 90 to 210.
    const QRectF shown = maskView->imageRect();
    const QPointF from(shown.left() + shown.width() * 0.3, shown.center().y());
    const QPointF to(shown.left() + shown.width() * 0.7, shown.center().y());
    ASSERT_TRUE(KitDriver::drag(maskView, from, to)) << KitDriver::failureReason().toStdString();
    // The drag is in view coordinates but the mask is checked in picture pixels. The ends are
    // converted now, while the picture still has the place and scale it had during the drag.
    const QPointF strokeStart = maskView->mapToContent(from);
    const QPointF strokeEnd = maskView->mapToContent(to);

    // The prompt box opens its sheet from the keyboard as from a click.
    PhotoEditorViewController& panel = fill->photoEditorVC();
    // The focus is put on the neighbouring button, so that one step back has to land on the prompt
    // box.
    panel.advancedSettingsButton()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Backtab, Qt::ShiftModifier));
    EXPECT_EQ(QApplication::focusWidget(), panel.textViewButton()) << "Shift+Tab from Advance Settings stops on the prompt box";
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Return)) << KitDriver::failureReason().toStdString();
    // The first condition guards the second: the sheet is not asked for until there is one.
    // Waiting until it has appeared keeps the typing from starting during the animation.
    ASSERT_TRUE(runUntil([&] { return fill->hasPromptViewController() && fill->promptViewController().appearanceState() == ViewController::AppearanceState::Appeared; }));
    PromptViewController& sheet = fill->promptViewController();
    ASSERT_TRUE(KitDriver::typeText(sheet.promptCustomTextView()->promptTextView(), QStringLiteral("a hat")))
        << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(sheet.doneButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return !fill->presentedViewController(); }));
    // Closing the sheet with Done must carry the text back into the panel's own box.
    EXPECT_EQ(panel.promptCustomTextView()->promptTextView()->toPlainText(), "a hat");
    EXPECT_TRUE(Screenshots::keep(&scope.window(), "fill_road_prompt_light", "Prompt"));

    ASSERT_TRUE(KitDriver::tap(panel.generateButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<SingleImageResultViewController*>(navigation->topViewController()); }));
    auto* result = dynamic_cast<SingleImageResultViewController*>(navigation->topViewController());
    ASSERT_TRUE(server->waitForRecords(3, 20'000));
    for (const standin::Record& record : server->records()) {
        // Other requests may be among the records and carry no mask, so they are passed over.
        if (record.path != kInpaint) continue;
        EXPECT_EQ(record.field(QStringLiteral("prompt")), "a hat");
        const standin::Part* mask = record.part(QStringLiteral("mask"));
        ASSERT_TRUE(mask);
        const QImage sent = QImage::fromData(mask->body);
        ASSERT_EQ(sent.size(), kSampleSize) << "the mask has the picture's size";
        // The stroke is level, so one row of pixels serves for its start, middle and end.
        const int row = int(std::round(strokeStart.y()));
        // A limit of 200 out of 255 leaves room for soft edges and scaling, yet still demands a
        // nearly solid stroke.
        EXPECT_GT(qAlpha(sent.pixel(int((strokeStart.x() + strokeEnd.x()) / 2), row)), 200) << "painted along the stroke";
        EXPECT_EQ(qAlpha(sent.pixel(5, 5)), 0) << "clear elsewhere";
        // Sixty pixels above the start must be clear. This bounds the thickness of the stroke,
        // which a check in the far corner alone would not.
        EXPECT_EQ(qAlpha(sent.pixel(int(strokeStart.x()), row - 60)), 0);
    }
    // The result screen is open before its pictures are there, so the test waits until the three
    // of them are loaded.
    ASSERT_TRUE(runUntil([&] { return filled(*result) == 3; }, 30'000));
    QCoreApplication::processEvents();
    EXPECT_TRUE(Screenshots::keep(&scope.window(), "fill_road_result_light", "Results"));

    ASSERT_TRUE(KitDriver::tap(result->saveButtonView())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<SaveViewController*>(navigation->topViewController()); }));
    // Saving starts by itself after this delay. The test clock is moved on by it and nothing is
    // tapped.
    scope.advance(SaveViewController::kAutoSaveDelay);
    const QDir album(qEnvironmentVariable("XDG_PICTURES_DIR") + "/Ornivel");
    // The folder may not exist before the first save, so that is asked before its files are
    // listed.
    ASSERT_TRUE(runUntil([&] { return album.exists() && !album.entryList(QDir::Files).isEmpty(); }, 30'000))
        << "the picture was saved into " << album.path().toStdString();
}

// The keyboard alone: Tab to the picture, the arrows and Space paint a stroke, the arrows and
// Return a dot, Tab and Space choose Remove, Tab and Return Generate; the mask the stand-in gets
// holds the stroke and the dot where the brush stood, and nothing elsewhere.
TEST_F(FillRoadEndToEndTest, AMaskPaintedByKeysAloneReachesTheStandIn)
{
    KitScope scope;
    GenerativeFillViewController* fill = openFill(scope);
    ASSERT_TRUE(fill);
    scope.advance(4); // the first hint comes and goes
    // The window has to be active, as Qt reports no focus widget otherwise and the Tab loop would
    // never find its target.
    scope.activate();
    // Presses Tab until the target has the focus, and not at all if it has it already. The limit
    // of 40 ends the search when the target cannot be reached, and the result is then false.
    const auto tabTo = [&](QWidget* target) {
        for (int presses = 0; presses < 40 && QApplication::focusWidget() != target; ++presses)
            if (!KitDriver::pressKey(&scope.window(), Qt::Key_Tab)) return false;
        return QApplication::focusWidget() == target;
    };
    // Repeats a key and stops at the first press that fails. Shift is held unless told otherwise,
    // which makes the arrows move the brush in large steps.
    const auto keys = [&](Qt::Key key, int times, Qt::KeyboardModifiers modifiers = Qt::ShiftModifier) {
        for (int i = 0; i < times; ++i)
            if (!KitDriver::pressKey(&scope.window(), key, modifiers)) return false;
        return true;
    };
    ZoomableMaskView* maskView = fill->zoomingMaskView();
    ASSERT_TRUE(tabTo(maskView)) << "Tab reaches the picture";
    QAccessibleInterface* canvas = QAccessible::queryAccessibleInterface(maskView);
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->role(), QAccessible::Canvas);
    EXPECT_FALSE(canvas->text(QAccessible::Name).isEmpty());
    EXPECT_TRUE(canvas->text(QAccessible::Description).contains("Space")) << "it says how to paint";
    KeyboardCursor* brush = maskView->keyboardCursor();
    EXPECT_EQ(brush->position(), QPointF(kSampleSize.width() / 2.0, kSampleSize.height() / 2.0)) << "the brush starts in the middle";

    // Three steps left and then six right put the stroke evenly about the middle, from three steps
    // before it to three steps after it.
    ASSERT_TRUE(keys(Qt::Key_Left, 3));
    const QPointF strokeStart = brush->position();
    // Space stays down while the arrows move the brush, and that draws the line. It is released
    // before the brush goes down, so the way to the dot is not painted.
    ASSERT_TRUE(KitDriver::holdKey(&scope.window(), Qt::Key_Space));
    ASSERT_TRUE(keys(Qt::Key_Right, 6));
    const QPointF strokeEnd = brush->position();
    ASSERT_TRUE(KitDriver::releaseKey(&scope.window(), Qt::Key_Space));
    ASSERT_TRUE(keys(Qt::Key_Down, 3));
    // Without Shift the steps are small, so the dot ends up below the stroke and a little to the
    // left of its end.
    ASSERT_TRUE(keys(Qt::Key_Left, 2, Qt::NoModifier)) << "small steps too";
    const QPointF dot = brush->position();
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Return));
    // These two checks guard the ones on the mask. If the steps were too short, the dot and the
    // stroke could run together and there would be no clear place between them to test.
    ASSERT_GT(strokeEnd.x() - strokeStart.x(), 200);
    ASSERT_GT(dot.y() - strokeEnd.y(), 100);
    EXPECT_TRUE(Screenshots::keep(&scope.window(), "fill_keyboard_brush_light", "Prompt"));

    PhotoEditorViewController& panel = fill->photoEditorVC();
    // No prompt is typed in this test; the choice made with this button lets the run go ahead
    // without one.
    ASSERT_TRUE(tabTo(panel.secondaryActionButton()));
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Space));
    ASSERT_TRUE(tabTo(panel.generateButton()));
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Return));
    ASSERT_TRUE(runUntil([&] { return dynamic_cast<SingleImageResultViewController*>(navigation->topViewController()); }))
        << "Generate goes on with the mask painted by keys";
    ASSERT_TRUE(server->waitForRecords(1, 20'000));
    // Counts the masks that were really examined, so the loop cannot pass merely because it
    // skipped each record.
    int masks = 0;
    for (const standin::Record& record : server->records()) {
        if (record.path != kInpaint) continue;
        const standin::Part* mask = record.part(QStringLiteral("mask"));
        ASSERT_TRUE(mask);
        ++masks;
        const QImage sent = QImage::fromData(mask->body);
        ASSERT_EQ(sent.size(), kSampleSize);
        // Brush positions are fractional and are rounded to the nearest pixel here.
        const auto alpha = [&](const QPointF& at) { return qAlpha(sent.pixel(at.toPoint())); };
        EXPECT_GT(alpha((strokeStart + strokeEnd) / 2), 200) << "along the stroke";
        EXPECT_GT(alpha(strokeStart), 200);
        EXPECT_GT(alpha(dot), 200) << "the dot";
        // Halfway down between the stroke and the dot, at the dot's own x. Paint here would mean
        // that the brush went on drawing after Space was released.
        EXPECT_EQ(alpha({dot.x(), (dot.y() + strokeEnd.y()) / 2}), 0) << "nothing between them";
        EXPECT_EQ(alpha({strokeStart.x() - 60, strokeStart.y()}), 0) << "nothing before the stroke";
    }
    EXPECT_GT(masks, 0);
}

} // namespace
