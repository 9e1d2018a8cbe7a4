// Outpaint from the tools tab: a sample of the asset host on the outpaint canvas, a taller
// ratio, the picture moved to the top, a prompt from the prompt sheet, and Generate sending a
// picture and a mask of equal size; the single-image result shows what came back.
#include "features/roads/crop_outpaint/uncrop/AspectRatioSelectionViewController.h"
#include "features/roads/crop_outpaint/uncrop/OrnivelUncropViewController.h"
#include "features/roads/crop_outpaint/uncrop/OutpaintViewController.h"
#include "features/roads/crop_outpaint/uncrop/UncropCanvasView.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/prompt/PromptViewController.h"
#include "features/blocks/single_result/SingleImageResultViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

class OutpaintRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    }
};

TEST_F(OutpaintRoad, ASampleGrownToATallerRatioGoesUpWithAMaskOfItsSize)
{
    ASSERT_TRUE(openTool(3)) << screens().toStdString();
    ASSERT_TRUE(openFirstSample(QStringLiteral("outpaint_home"))) << screens().toStdString();
    auto* screen = waitForScreen<OutpaintViewController>();
    ASSERT_TRUE(screen) << screens().toStdString();
    OrnivelUncropViewController& canvas = screen->cropChildVC();
    ASSERT_TRUE(waitFor([&] { return canvas.pictureFrame().width() > 10; }));

    // The 4:5 ratio (the sample is square), and the picture dragged to the top of the outline.
    ASSERT_TRUE(KitDriver::tapItem(screen->aspectRatioVC().collectionView(), IndexPath{0, 3})) << KitDriver::failureReason().toStdString();
    const QPointF middle = canvas.pictureFrame().center();
    ASSERT_TRUE(KitDriver::drag(canvas.containerView(), middle, middle - QPointF(0, 300), 8, &scope->clock()))
        << KitDriver::failureReason().toStdString();
    screenshot("outpaint_canvas");

    // The prompt box here is a button over the text that opens the prompt sheet.
    ASSERT_TRUE(KitDriver::tap(screen->view(), QStringLiteral("promptTextViewContainer"))) << KitDriver::failureReason().toStdString();
    auto* sheet = waitForScreen<PromptViewController>();
    ASSERT_TRUE(sheet) << screens().toStdString();
    const QString prompt = QStringLiteral("a calm sea under the hills");
    ASSERT_TRUE(KitDriver::typeText(sheet->promptCustomTextView()->promptTextView(), prompt)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(sheet->doneButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return topMost() == screen; })) << screens().toStdString();

    ASSERT_TRUE(KitDriver::tap(screen->aspectRatioVC().generateButton())) << KitDriver::failureReason().toStdString();
    auto* result = waitForScreen<SingleImageResultViewController>();
    ASSERT_TRUE(result) << screens().toStdString();
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("/v1/ornivel/ios/edits/inpaint")); }));
    const auto sent = lastRequest(QStringLiteral("/v1/ornivel/ios/edits/inpaint"));
    EXPECT_EQ(sent->field(QStringLiteral("prompt")), prompt);
    const standin::Part* image = sent->part(QStringLiteral("image"));
    const standin::Part* mask = sent->part(QStringLiteral("mask"));
    ASSERT_TRUE(image && mask);
    const QImage sentImage = QImage::fromData(image->body);
    const QImage sentMask = QImage::fromData(mask->body);
    ASSERT_FALSE(sentImage.isNull());
    EXPECT_EQ(sentImage.size(), sentMask.size());
    EXPECT_NEAR(double(sentMask.width()) / sentMask.height(), 0.8, 0.02) << "the 4:5 the canvas grew to";
    EXPECT_EQ(sentMask.pixelColor(sentMask.width() / 2, sentMask.height() - 3), QColor(Qt::black)) << "new area below";
    ASSERT_TRUE(waitFor([&] { return result->currentlySelectedImage.has_value() && topMost() == result; }));
    screenshot("outpaint_result");
}

} // namespace
