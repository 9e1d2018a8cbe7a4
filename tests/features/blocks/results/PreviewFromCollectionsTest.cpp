// The full-screen preview opened from the result collections, as the result screens open it: for
// the collection on show, its pictures and its selection, after moving between collections.
#include "tests/features/blocks/results/ResultCollectionsHost.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "features/blocks/results/PreviewResultImageCellCollectionViewCell.h"
#include "features/blocks/results/PreviewScreens.h"
#include "features/blocks/results/ResultCollectionsScreens.h"
#include "features/blocks/results/ResultsImageComponentView.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "features/blocks/results/ZoomedImagesCollectionComponentView.h"
#include "platform/kit/CollectionView.h"
#include "platform/kit/ImageView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

using namespace ornivel;
using namespace ornivel::test;

namespace {

using Preview = SingleResultCollectionFullScreenImagePreviewViewController;

// A result screen that answers a preview request the way the generation features do.
class PreviewingHost : public ResultCollectionsHost {
public:
    void didRequestPreviewWith(ResultCollectionsComponentViewController& c, const Image& image) override
    {
        ResultCollectionsHost::didRequestPreviewWith(c, image);
        const auto images = c.visibleCollectionImages();
        const auto index = c.currentCollectionIndex();
        if (!images || !index) return;
        Preview::open(navigationController(), *images, int(c.collectionsDataProvider().imageCollections().at(*index).selectedIndex));
    }
};

struct Fixture {
    KitScope scope;
    std::shared_ptr<PreviewingHost> host;
    std::shared_ptr<NavigationController> navigation;

    Fixture()
    {
        registerResultCollectionsScreens();
        registerPreviewScreens();
        host = std::make_shared<PreviewingHost>();
        navigation = std::make_shared<NavigationController>(host);
        scope.show(navigation);
    }
    ResultCollectionsComponentViewController& component() { return *host->component; }
    CollectionView* pages() { return component().previewPageCollectionView(); }
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            scope.advance(1.0);
        }
    }
    void insertIntoCurrent(const QColor& color)
    {
        component().insertImageInCurrentCollection(ResultCollectionsHost::wrapper(host->storeImage(color)));
    }
    bool tapCurrentPage()
    {
        settle();
        pages()->layoutIfNeeded();
        const auto index = component().currentCollectionIndex();
        auto* cell = index ? qobject_cast<PreviewResultImageCellCollectionViewCell*>(pages()->cellForItem({0, int(*index)})) : nullptr;
        if (!cell) return false;
        ImageView* picture = cell->previewImageResultComponentView()->primaryImageView();
        const bool tapped = KitDriver::tapAt(picture, QRectF(picture->rect()).center());
        settle();
        return tapped;
    }
    Preview* preview() { return dynamic_cast<Preview*>(navigation->viewControllers().last().get()); }
    QColor pageColor()
    {
        Preview* shown = preview();
        CollectionView* pager = shown->zoomedImagesCollectionComponentView()->zoomedImagesCollectionView();
        pager->layoutIfNeeded();
        const int page = int(std::lround(pager->contentOffset().x() / pager->viewport()->width()));
        return shown->zoomedImagesCollectionComponentView()->collectionImages.at(page).bitmap().pixelColor(0, 0);
    }
};

} // namespace

TEST(PreviewFromCollections, ShowsTheCollectionOnShowOpenedOnItsSelectedPicture)
{
    Fixture f;
    f.host->addCollection(Qt::red);
    f.insertIntoCurrent(Qt::yellow);
    f.insertIntoCurrent(Qt::green); // the collection on show: green (selected), yellow, red
    f.component().selectImage(1);
    ASSERT_TRUE(f.tapCurrentPage()) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(f.preview());
    EXPECT_EQ(f.preview()->dataProvider.collectionImages.size(), 3);
    EXPECT_EQ(f.preview()->dataProvider.selectedImageIndex, 1);
    EXPECT_EQ(f.pageColor(), QColor(Qt::yellow));
    EXPECT_TRUE(f.navigation->isNavigationBarHidden());

    // Back, and a new collection in front: the preview now shows that one alone.
    f.preview()->closeBtn();
    f.settle();
    ASSERT_EQ(f.navigation->viewControllers().size(), 1);
    f.host->addCollection(Qt::blue);
    ASSERT_TRUE(f.tapCurrentPage());
    ASSERT_TRUE(f.preview());
    EXPECT_EQ(f.preview()->dataProvider.collectionImages.size(), 1);
    EXPECT_EQ(f.pageColor(), QColor(Qt::blue));
    EXPECT_EQ(f.preview()->resultsCollectionView()->numberOfItems(0), 1);

    // Back to the older collection by a drag: its three pictures again, its selection kept.
    f.preview()->closeBtn();
    f.settle();
    const QPointF from(f.pages()->width() / 2.0 + 120, f.pages()->height() / 2.0);
    ASSERT_TRUE(KitDriver::drag(f.pages()->viewport(), from, from - QPointF(250, 0), 8, &f.scope.clock(), 0.2));
    for (int i = 0; i < 200 && f.pages()->isDecelerating(); ++i) f.scope.advance(0.05);
    ASSERT_EQ(f.component().currentCollectionIndex(), 1);
    ASSERT_TRUE(f.tapCurrentPage());
    ASSERT_TRUE(f.preview());
    EXPECT_EQ(f.preview()->dataProvider.collectionImages.size(), 3);
    EXPECT_EQ(f.pageColor(), QColor(Qt::yellow));
}
