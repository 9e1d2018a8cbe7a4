// The customisations of a text-to-image result from its card: upscale sends the picture to the
// upscale service and the card shows the enlarged one; face fix on a photograph with a face shows
// the processing dialog and the retouched picture replaces the card's; a picture without a face
// gets the no-face popup and nothing is sent.
#include "features/blocks/enhance/facefix/FaceFixProcessingDialogViewController.h"
#include "features/blocks/enhance/facefix/NoFaceDetectedPopupViewController.h"
#include "features/blocks/results/CustomizeResultBottomSheetViewController.h"
#include "features/blocks/results/CustomizeSettingView.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/roads/text_to_image/input/TextToImageBaseViewController.h"
#include "features/roads/text_to_image/result/TTIResultViewController.h"
#include "platform/core/Image.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"

#include <QImage>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class EnhanceRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    }

    std::optional<Image> cardPicture()
    {
        const QList<Image> images = result->collectionsComponent().allCollectionImages();
        return images.isEmpty() ? std::nullopt : std::optional<Image>(images.first());
    }

    // The card's customise button, and the sheet it opens.
    CustomizeResultBottomSheetViewController* openCustomise()
    {
        if (!KitDriver::tap(result->view(), QStringLiteral("leadingBottomButton"))) return nullptr;
        return waitForScreen<CustomizeResultBottomSheetViewController>();
    }

    TTIResultViewController* result = nullptr;
};

TEST_F(EnhanceRoad, UpscaleAndFaceFixReplaceThePictureOfThePhotograph)
{
    // The service answers this generation with a photograph of a person.
    const QImage face(QStringLiteral(ORNIVEL_FIXTURES_DIR "/astronaut-256.png"));
    ASSERT_FALSE(face.isNull());
    server.enqueue(QStringLiteral("/v1/ornivel/ios/generations"), standin::Reply::png(face));
    result = generateFromHome(QStringLiteral("portrait of an astronaut"));
    ASSERT_TRUE(result) << screens().toStdString();
    const std::optional<Image> generated = cardPicture();
    ASSERT_TRUE(generated);

    auto* sheet = openCustomise();
    ASSERT_TRUE(sheet) << screens().toStdString();
    screenshot("customise_sheet");
    ASSERT_TRUE(KitDriver::tap(sheet->upscaleSettingView()->containerView())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return lastRequest(QStringLiteral("/v1/ornivel/ios/upscale")).has_value(); })) << screens().toStdString();
    ASSERT_TRUE(lastRequest(QStringLiteral("/v1/ornivel/ios/upscale"))->part(QStringLiteral("image")));
    ASSERT_TRUE(waitFor([&] { return topMost() == result && cardPicture() && cardPicture()->pixelSize().width() > generated->pixelSize().width(); }))
        << screens().toStdString();
    screenshot("result_upscaled");
    const std::optional<Image> upscaled = cardPicture();

    // Upscale is done; its row now offers the reset, and face fix is still open.
    sheet = openCustomise();
    ASSERT_TRUE(sheet) << screens().toStdString();
    screenshot("customise_sheet_after_upscale");
    ASSERT_TRUE(KitDriver::tap(sheet->facefixSettingView()->containerView())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitForScreen<FaceFixProcessingDialogViewController>()) << screens().toStdString();
    screenshot("face_fix_dialog");
    ASSERT_TRUE(waitFor([&] { return lastRequest(QStringLiteral("/v1/maintenance/facefix")).has_value(); })) << screens().toStdString();
    ASSERT_TRUE(lastRequest(QStringLiteral("/v1/maintenance/facefix"))->part(QStringLiteral("image")));
    ASSERT_TRUE(waitFor([&] { return topMost() == result && cardPicture() && cardPicture()->bitmap() != upscaled->bitmap(); })) << screens().toStdString();
    screenshot("result_face_fixed");
}

TEST_F(EnhanceRoad, APictureWithoutAFaceGetsTheNoFacePopup)
{
    result = generateFromHome(QStringLiteral("an empty beach at dawn"));
    ASSERT_TRUE(result) << screens().toStdString();
    const std::optional<Image> generated = cardPicture();
    auto* sheet = openCustomise();
    ASSERT_TRUE(sheet) << screens().toStdString();
    ASSERT_TRUE(KitDriver::tap(sheet->facefixSettingView()->containerView())) << KitDriver::failureReason().toStdString();
    auto* popup = waitForScreen<NoFaceDetectedPopupViewController>();
    ASSERT_TRUE(popup) << screens().toStdString();
    screenshot("no_face_popup");
    EXPECT_FALSE(lastRequest(QStringLiteral("/v1/maintenance/facefix")).has_value());
    ASSERT_TRUE(KitDriver::tap(popup->cancelButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return topMost() == result; })) << screens().toStdString();
    EXPECT_TRUE(cardPicture() && cardPicture()->bitmap() == generated->bitmap()) << "the picture stays as it was";
}

} // namespace
