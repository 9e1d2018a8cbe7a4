#include "data/api/DownloadOnlineAsset.h"
#include "features/roads/sources/photolab/GalleryViewController.h"
#include "features/roads/sources/photolab/PhotoLabNavController.h"
#include "features/roads/sources/photolab/PhotoLabScreens.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/media/ImageLoader.h"
#include "tests/features/roads/sources/web/WebSourceFixture.h"
#include "ui/photolab/PhotoLabDelegate.h"
#include "ui/photolab/PhotoLabOpening.h"

using namespace ornivel;
using namespace ornivel::test;

namespace {

class RemixOpener : public ViewController, public PhotoLabDelegate {
public:
    void photoLabDidFinish(const ImageDataset& dataset) override { results.push_back(dataset); }
    std::vector<ImageDataset> results;
};

} // namespace

// The photo lab as a remix opens it: the stock-photo tab searches the stand-in, the picked photo
// is downloaded by the picker and comes back to the opener as the lab's picture.
TEST_F(WebSourceTest, AStockPhotoPickedInThePhotoLabReachesTheOpener)
{
    registerPhotoLabScreens();
    const QString& storyboard = PhotoLabConfigurable::kStoryboard;
    auto download = std::make_shared<DownloadOnlineAsset>(repository);
    Storyboard::registerFactory(storyboard, PhotoLabConfigurable::kIdentifier, [download] {
        return std::make_shared<PhotoLabNavController>(std::make_shared<GalleryViewController>(download));
    });
    std::weak_ptr<UnsplashViewController> stock;
    Storyboard::registerFactory(storyboard, UnsplashViewController::kIdentifier, [this, &stock] {
        auto screen = std::make_shared<UnsplashViewController>(unsplashModel());
        stock = screen;
        return screen;
    });

    auto opener = std::make_shared<RemixOpener>();
    scope.show(opener);
    activate(scope);
    PhotoLabRequest request;
    request.parent = PhotoLabParent::Remix;
    request.outputType = PhotoLabOutputType::original;
    request.labDelegate = opener.get();
    auto lab = openPhotoLab(*opener, request);
    auto* nav = qobject_cast<PhotoLabNavController*>(lab.get());
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(runUntil([&] { return opener->presentedViewController() == nav && !nav->isBeingPresented(); }));

    ASSERT_TRUE(KitDriver::tapItem(nav->picker()->albumCollectionView(), IndexPath::forItem(2)));
    auto screen = stock.lock();
    ASSERT_TRUE(screen);
    ASSERT_TRUE(runUntil([&] { return screen->view()->isVisible(); }));
    submit(*screen, "red fox");
    settle(screen->viewModel());
    ASSERT_EQ(screen->imageCollectionView()->numberOfItems(0), 30);
    runUntil([] { return ImageLoader::shared().pendingCount() == 0; }, 10000);
    screenshot("web-source-stock-in-photo-lab", "Choose Images");

    ASSERT_TRUE(KitDriver::tapItem(screen->imageCollectionView(), IndexPath::forItem(0)));
    ASSERT_TRUE(runUntil([&] { return !opener->results.empty(); }, 20000));
    ASSERT_TRUE(opener->results[0].original.has_value());
    EXPECT_EQ(opener->results[0].original->pixelSize(), QSize(1080, 810));
    EXPECT_TRUE(runUntil([&] { return opener->presentedViewController() == nullptr; }));

    Storyboard::unregisterFactory(storyboard, UnsplashViewController::kIdentifier);
    registerPhotoLabScreens();
}
