// Remix from the tools tab: the upload opens the photo lab, a stock photo found through the web
// source's default keyword is picked and cropped, a prompt typed, and Generate sends the picture
// and the prompt to the service; the result screen shows what came back.
#include "features/roads/crop_outpaint/crop/CropViewController.h"
#include "features/blocks/image_import/ImageImportView.h"
#include "features/roads/remix/input/IRSingleViewController.h"
#include "features/roads/remix/input/ImageRemixBaseViewController.h"
#include "features/roads/remix/result/IRResultViewController.h"
#include "features/roads/sources/photolab/GalleryViewController.h"
#include "features/roads/sources/photolab/PhotoLabNavController.h"
#include "features/roads/sources/web/SearchComponent.h"
#include "features/roads/sources/web/UnsplashViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/IndexPath.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/controllers/ViewController.h"
#include "platform/kit/controllers/Window.h"
#include "tests/app/roads/RoadFixture.h"
#include "tests/support/KitDriver.h"
#include "ui/controls/GenerateButtonView.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

class RemixRoad : public RoadFixture {
protected:
    void SetUp() override
    {
        RoadFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(startAsReturningUser());
    }
};

TEST_F(RemixRoad, AStockPhotoFromThePhotoLabIsRemixedWithThePrompt)
{
    ASSERT_TRUE(openTool(4)) << screens().toStdString();
    auto* remixHome = waitForScreen<ImageRemixBaseViewController>();
    ASSERT_TRUE(remixHome) << screens().toStdString();
    IRSingleViewController* remix = remixHome->remixInput();
    ASSERT_TRUE(remix);

    // The upload opens the photo lab; its stock-photo tab searches a default keyword.
    ASSERT_TRUE(KitDriver::tap(remix->imageImportView()->uploadBtn())) << KitDriver::failureReason().toStdString();
    auto* lab = waitForScreen<GalleryViewController>();
    ASSERT_TRUE(lab) << screens().toStdString();
    UnsplashViewController* stock = searchStockPhotos(*lab);
    ASSERT_TRUE(stock) << KitDriver::failureReason().toStdString() << screens().toStdString();
    EXPECT_TRUE(received(QStringLiteral("/stock-photos/search/photos")));
    screenshot("photo_lab_stock_photos");
    ASSERT_TRUE(KitDriver::tapItem(stock->imageCollectionView(), IndexPath::forItem(0))) << KitDriver::failureReason().toStdString();

    // The remix takes a cropped picture: the lab's crop step, then Next.
    auto* crop = waitForScreen<CropViewController>();
    ASSERT_TRUE(crop) << screens().toStdString();
    screenshot("photo_lab_crop");
    ASSERT_TRUE(KitDriver::tap(&window(), QStringLiteral("nextButton"))) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(waitFor([&] { return remix->viewModel.image().has_value() && topMost() == remixHome; })) << screens().toStdString();
    screenshot("remix_with_picture");

    const QString prompt = QStringLiteral("the same street in spring");
    ASSERT_TRUE(KitDriver::typeText(remix->view(), QStringLiteral("promptTextView"), prompt)) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(KitDriver::tap(remix->generateButtonView())) << KitDriver::failureReason().toStdString();
    auto* result = waitForScreen<IRResultViewController>();
    ASSERT_TRUE(result) << screens().toStdString();
    ASSERT_TRUE(waitFor([&] { return received(QStringLiteral("/v1/ornivel/ios/edits/remix"), QStringLiteral("prompt"), prompt); }))
        << screens().toStdString();
    const auto sent = lastRequest(QStringLiteral("/v1/ornivel/ios/edits/remix"));
    ASSERT_TRUE(sent);
    ASSERT_TRUE(sent->part(QStringLiteral("image")));
    EXPECT_FALSE(sent->part(QStringLiteral("image"))->body.isEmpty());
    ASSERT_TRUE(waitFor([&] { return topMost() == result; })) << screens().toStdString();
    screenshot("remix_result");
}

} // namespace
