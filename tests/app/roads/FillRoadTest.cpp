// Generative fill from the tools tab: a sample of the asset host opens the fill editor, a brush
// stroke and a prompt typed on the prompt sheet, Generate sends the picture with that mask three
// times, and the single-image result fills in and saves into the album.
#include "features/roads/inpainting/fill/GenerativeFillViewController.h"
#include "features/roads/inpainting/fill/PhotoEditorViewController.h"
#include "features/roads/inpainting/mask/ZoomableMaskView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"

#include <QDir>

using namespace ornivel;
using namespace ornivel::test;

namespace {

const QString kInpaint = QStringLiteral("/v1/ornivel/ios/edits/inpaint");

class FillRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        // A fatal assertion in a helper returns from that helper alone; the wrapper makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    }

    int inpaintRequests() const
    {
        // Counts over everything the server has recorded so far, by exact path, so requests to
        // other endpoints don't disturb the number.
        int count = 0;
        for (const auto& record : server.records()) count += record.path == kInpaint ? 1 : 0;
        return count;
    }
};

int filled(const SingleImageResultViewController& screen)
{
    // An entry may exist before its picture does; only those holding an image count, so this tells
    // loaded results from pending ones.
    int count = 0;
    for (const auto& entry : screen.loadedImages) count += entry.image ? 1 : 0;
    return count;
}

TEST_F(FillRoad, ASampleAStrokeAndAPromptComeBackAsThreeResultsAndOneIsSaved)
{
    ASSERT_TRUE(openTool(1)) << screens().toStdString();
    ASSERT_TRUE(openFirstSample(QStringLiteral("fill_home"))) << screens().toStdString();
    auto* fill = waitForScreen<GenerativeFillViewController>();
    ASSERT_TRUE(fill && fill->inputImage) << screens().toStdString();
    const QSize pictureSize = fill->inputImage->pixelSize();

    ZoomableMaskView* maskView = fill->zoomingMaskView();
    // The stroke is worked out from the shown rectangle, so the picture must be laid out first.
    ASSERT_TRUE(waitFor([&] { return maskView->imageRect().width() > 10; }));
    const QRectF shown = maskView->imageRect();
    // The stroke covers the middle two fifths at half height: with left 100 and width 400 it runs
    // from x 220 to x 380, its middle at 300.
    const QPointF from(shown.left() + shown.width() * 0.3, shown.center().y());
    const QPointF to(shown.left() + shown.width() * 0.7, shown.center().y());
    ASSERT_TRUE(KitDriver::drag(maskView, from, to)) << KitDriver::failureReason().toStdString();
    // Converts from the view's coordinates to the picture's, in which the sent mask is sampled
    // below.
    const QPointF middle = maskView->mapToContent((from + to) / 2);

    PhotoEditorViewController& panel = fill->photoEditorVC();
    ASSERT_TRUE(KitDriver::tap(panel.textViewButton())) << KitDriver::failureReason().toStdString();
    // The first check guards the second: the sheet is asked for its state only once the editor has
    // one.
    ASSERT_TRUE(waitFor([&] {
        return fill->hasPromptViewController() &&
               fill->promptViewController().appearanceState() == ViewController::AppearanceState::Appeared;
    }));
    PromptViewController& sheet = fill->promptViewController();
    const QString prompt = QStringLiteral("a red kite");
    ASSERT_TRUE(KitDriver::typeText(sheet.promptCustomTextView()->promptTextView(), prompt)) << KitDriver::failureReason().toStdString();
    screenshot("fill_prompt_sheet");
    ASSERT_TRUE(KitDriver::tap(sheet.doneButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return !fill->presentedViewController(); }));
    screenshot("fill_editor");

    // The prompt box opens again with what was typed, and closes again.
    ASSERT_TRUE(KitDriver::tap(panel.textViewButton())) << KitDriver::failureReason().toStdString();
    // The sheet is already known from its first opening, so this asks what is presented now.
    ASSERT_TRUE(waitFor([&] {
        return fill->presentedViewController() &&
               sheet.appearanceState() == ViewController::AppearanceState::Appeared;
    }));
    ASSERT_TRUE(sheet.isViewLoaded() && sheet.view()->isVisible());
    EXPECT_EQ(sheet.promptCustomTextView()->promptTextView()->toPlainText(), prompt);
    screenshot("fill_prompt_sheet_again");
    ASSERT_TRUE(KitDriver::tap(sheet.doneButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return !fill->presentedViewController(); }));

    ASSERT_TRUE(KitDriver::tap(panel.generateButton())) << KitDriver::failureReason().toStdString();
    auto* result = waitForScreen<SingleImageResultViewController>();
    ASSERT_TRUE(result) << screens().toStdString();
    // Waits on pictures but prints the request count, which shows on failure whether requests or
    // their results fell short.
    ASSERT_TRUE(waitFor([&] { return filled(*result) == 3; })) << inpaintRequests();
    EXPECT_EQ(inpaintRequests(), 3);
    const auto sent = lastRequest(kInpaint);
    ASSERT_TRUE(sent);
    EXPECT_EQ(sent->field(QStringLiteral("prompt")), prompt);
    const standin::Part* mask = sent->part(QStringLiteral("mask"));
    ASSERT_TRUE(mask);
    const QImage sentMask = QImage::fromData(mask->body);
    // Fatal, because the pixel reads below need matching coordinates; a body that doesn't decode
    // gives a null image and stops here too.
    ASSERT_EQ(sentMask.size(), pictureSize) << "the mask has the picture's size";
    // Alpha runs from 0 to 255, so above 200 means nearly opaque. The pixel at 2, 2 lies in the
    // corner, away from a stroke at half height.
    EXPECT_GT(qAlpha(sentMask.pixel(middle.toPoint())), 200) << "painted along the stroke";
    EXPECT_EQ(qAlpha(sentMask.pixel(2, 2)), 0) << "clear elsewhere";
    screenshot("fill_result");

    ASSERT_TRUE(KitDriver::tap(result->saveButtonView())) << KitDriver::failureReason().toStdString();
    const QDir album(qEnvironmentVariable("XDG_PICTURES_DIR") + "/Ornivel");
    ASSERT_TRUE(waitFor([&] { return album.exists() && !album.entryList(QDir::Files).isEmpty(); }));
}

} // namespace
