// The remix input as the program has it, with the program's container: its upload opens the photo
// lab, whose stock-photo tab searches the stand-in; the picked photo, through the crop step, becomes
// the remix picture.
#include "features/roads/crop_outpaint/crop/CropImageView.h"
#include "features/roads/crop_outpaint/crop/CropScreens.h"
#include "features/roads/crop_outpaint/crop/CropViewController.h"
#include "features/roads/remix/input/IRSingleViewController.h"
#include "features/roads/sources/photolab/GalleryViewController.h"
#include "features/roads/sources/photolab/PhotoLabNavController.h"
#include "features/roads/sources/photolab/PhotoLabScreens.h"
#include "features/roads/sources/web/SearchComponent.h"
#include "features/roads/sources/web/UnsplashViewController.h"
#include "features/roads/sources/web/WebSourceScreens.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/controllers/Window.h"
#include "platform/media/ImageLoader.h"
#include "tests/platform/sdk/SdkTestScope.h"
#include "tests/support/StandinFixture.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "ui/controls/DesignableUITextField.h"

#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class RemixWithWebPictureTest : public StandinFixture {
protected:
    void SetUp() override
    {
        StandinFixture::SetUp();
        registerPhotoLabScreens();
        registerWebSourceScreens();
        registerCropScreens();
    }

    void TearDown() override
    {
        runUntil([] { return ImageLoader::shared().pendingCount() == 0; }, 20000);
        StandinFixture::TearDown();
    }
};

template <typename T>
T* childOf(ViewController& parent)
{
    for (const auto& child : parent.children())
        if (auto* found = dynamic_cast<T*>(child.get())) return found;
    return nullptr;
}

} // namespace

TEST_F(RemixWithWebPictureTest, AStockPhotoFromThePhotoLabBecomesTheRemixPicture)
{
    SdkTestScope sdk;
    ASSERT_NO_FATAL_FAILURE(loadRemoteConfig());

    KitScope scope;
    auto remix = std::make_shared<IRSingleViewController>();
    scope.show(remix);
    scope.window().activateWindow();
    runUntil([&] { return scope.window().isActiveWindow(); }, 2000);

    remix->imageImportDidTapUpload();
    PhotoLabNavController* lab = nullptr;
    ASSERT_TRUE(runUntil([&] {
        lab = dynamic_cast<PhotoLabNavController*>(remix->presentedViewController());
        return lab && !lab->isBeingPresented();
    }));
    GalleryViewController* picker = lab->picker();
    ASSERT_TRUE(KitDriver::tapItem(picker->albumCollectionView(), IndexPath::forItem(2)));
    auto* stock = childOf<UnsplashViewController>(*picker);
    ASSERT_TRUE(stock) << "the picker embeds the stock-photo tab by its identifier";
    EXPECT_FALSE(stock->searchView()->tags().isEmpty()) << "the default keywords of the remote configuration";

    // A default keyword searches at once.
    QCoreApplication::processEvents();
    stock->searchView()->tagCollectionView()->layoutIfNeeded();
    ASSERT_TRUE(KitDriver::tapItem(stock->searchView()->tagCollectionView(), IndexPath::forItem(0)))
        << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return !stock->viewModel().isLoading(); }, 20000));
    scope.advance(WebSourceViewController::kReloadDelay);
    ASSERT_GT(stock->imageCollectionView()->numberOfItems(0), 0);
    bool searched = false;
    for (const auto& r : server.records())
        searched = searched || (r.path == "/stock-photos/search/photos" && r.header("authorization") == "Client-ID standin-access-key");
    EXPECT_TRUE(searched);

    ASSERT_TRUE(KitDriver::tapItem(stock->imageCollectionView(), IndexPath::forItem(0)));
    CropViewController* crop = nullptr;
    ASSERT_TRUE(runUntil([&] { return (crop = dynamic_cast<CropViewController*>(KitDriver::topMost(&scope.window()))); }, 20000))
        << "the downloaded photo opens the crop step";
    const double aspect = crop->cropView()->aspectRatio();
    ASSERT_TRUE(KitDriver::tap(crop->nextButton())) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(runUntil([&] { return remix->viewModel.image().has_value(); }, 20000));
    // The 1080 x 810 photo, cropped to the step's aspect.
    const QSize size = remix->viewModel.image()->pixelSize();
    EXPECT_LE(size.width(), 1080);
    EXPECT_LE(size.height(), 810);
    EXPECT_NEAR(double(size.width()) / size.height(), aspect, 0.01);
    EXPECT_TRUE(runUntil([&] { return remix->presentedViewController() == nullptr; }));

    int unsplashEvents = 0;
    for (const SdkLogEntry& entry : sdk.log().entries("analytics.logEvent"))
        if (entry.text("name") == QString("Unsplash")) ++unsplashEvents;
    EXPECT_EQ(unsplashEvents, 1) << sdk.rawLog().toStdString();
}
