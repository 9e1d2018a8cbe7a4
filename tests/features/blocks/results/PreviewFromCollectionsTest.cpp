// The full-screen preview opened from the result collections, as the result screens open it: for
// the collection on show, its pictures and its selection, after moving between collections.
#include "tests/features/blocks/results/ResultCollectionsHost.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "features/blocks/results/PreviewResultImageCellCollectionViewCell.h"
#include "features/blocks/results/PreviewScreens.h"
#include "features/blocks/results/ResultCollectionsScreens.h"
#include "features/blocks/results/ResultsImageComponentView.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "features/blocks/results/ZoomedImageCollectionViewCell.h"
#include "features/blocks/results/ZoomedImagesCollectionComponentView.h"
#include "platform/kit/views/ZoomableImageView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

namespace {

using Preview = SingleResultCollectionFullScreenImagePreviewViewController;

// A result screen that answers a preview request the way the generation features do.
class PreviewingHost : public ResultCollectionsHost {
public:
    void didRequestPreviewWith(ResultCollectionsComponentViewController& c, const Image& image) override
    {
        // The base host records the request first, so the call list shows it even when no preview
        // can be opened.
        ResultCollectionsHost::didRequestPreviewWith(c, image);
        const auto images = c.visibleCollectionPictures();
        const auto index = c.currentCollectionIndex();
        // Either value is missing when no collection is on show, and then nothing is opened.
        if (!images || !index) return;
        // The page to open on comes from the collection's stored selection, not from the image
        // passed in.
        Preview::open(navigationController(), *images, int(c.collectionsDataProvider().imageCollections().at(*index).selectedIndex));
    }
};

struct Fixture {
    // Declared first, so the window is still there while the navigation stack and the host are
    // torn down.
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
    // Runs events and the clock in turns so that work queued by a finished animation is also done.
    // It lays nothing out, so helpers that read cells or offsets do that themselves.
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
    // Taps the middle of the picture on the current collection's page. It returns false if there
    // is no current collection or its cell has not been built. True means only that the tap was
    // delivered, so tests check preview() next.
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
    // Null when the top screen is not a preview. pager() and the helpers built on it use the
    // result directly, so a test has to assert it first.
    Preview* preview() { return dynamic_cast<Preview*>(navigation->viewControllers().last().get()); }
    CollectionView* pager() { return preview()->zoomedImagesCollectionComponentView()->zoomedImagesCollectionView(); }
    int pageOnShow()
    {
        pager()->layoutIfNeeded();
        return int(std::lround(pager()->contentOffset().x() / pager()->viewport()->width()));
    }
    // Reads the picture from the page data, whereas shownColor() reads the one in the cell's view.
    // The top left pixel is enough because the test pictures are of one colour.
    QColor pageColor() { return preview()->zoomedImagesCollectionComponentView()->collectionImages.at(pageOnShow()).bitmap().pixelColor(0, 0); }
    // The picture the page on show's own view shows.
    QRgb shownColor()
    {
        auto* cell = qobject_cast<ZoomedImageCollectionViewCell*>(pager()->cellForItem({0, pageOnShow()}));
        // Zero is a fully transparent pixel and the expected colours are opaque, so a page without
        // a cell can't pass for a match.
        return cell ? cell->zoomedImageView()->image().bitmap().pixel(0, 0) : 0;
    }
};

} // namespace

TEST(PreviewFromCollections, ShowsTheCollectionOnShowOpenedOnItsSelectedPicture)
{
    Fixture f;
    f.host->addCollection(Qt::red);
    f.insertIntoCurrent(Qt::yellow);
    f.insertIntoCurrent(Qt::green); // the collection on show: green (selected), yellow, red
    // Moves the selection off the newest picture, so that opening on yellow shows the selection is
    // used and not simply the first page.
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
    // The new collection takes index 0 and becomes the current one, which moves the older one to
    // index 1.
    f.host->addCollection(Qt::blue);
    ASSERT_TRUE(f.tapCurrentPage());
    ASSERT_TRUE(f.preview());
    EXPECT_EQ(f.preview()->dataProvider.collectionImages.size(), 1);
    EXPECT_EQ(f.pageColor(), QColor(Qt::blue));
    EXPECT_EQ(f.preview()->resultsCollectionView()->numberOfItems(0), 1);

    // Back to the older collection by a drag: its three pictures again, its selection kept.
    f.preview()->closeBtn();
    f.settle();
    // The drag starts 120 right of the middle and goes 250 to the left, ending 130 left of it,
    // which turns to the next, older collection.
    const QPointF from(f.pages()->width() / 2.0 + 120, f.pages()->height() / 2.0);
    ASSERT_TRUE(KitDriver::drag(f.pages()->viewport(), from, from - QPointF(250, 0), 8, &f.scope.clock(), 0.2));
    // Runs the clock until the pages come to rest, for at most 200 × 0.05 = 10 seconds, so a list
    // that never stops fails the check below and doesn't hang the test.
    for (int i = 0; i < 200 && f.pages()->isDecelerating(); ++i) f.scope.advance(0.05);
    ASSERT_EQ(f.component().currentCollectionIndex(), 1);
    ASSERT_TRUE(f.tapCurrentPage());
    ASSERT_TRUE(f.preview());
    EXPECT_EQ(f.preview()->dataProvider.collectionImages.size(), 3);
    EXPECT_EQ(f.pageColor(), QColor(Qt::yellow));
}

TEST(PreviewFromCollections, TheKeyboardOpensItFromThePageOnlyAndEscapeClosesIt)
{
    Fixture f;
    // The before picture is magenta and the result red, so one pixel tells which of them the page
    // is showing.
    QImage before(300, 200, QImage::Format_RGB32);
    before.fill(Qt::magenta);
    f.host->addCollection(Qt::red, Image(before));
    f.settle();
    f.scope.window().activateWindow();
    // Keyboard focus works only in an active window; without this, focusWidget() further down
    // could be null.
    QApplication::setActiveWindow(&f.scope.window());
    auto* page = qobject_cast<PreviewResultImageCellCollectionViewCell*>(f.pages()->cellForItem({0, 0}));
    ASSERT_TRUE(page);

    // Space held on before/after, repeating, then let go: the result again, no preview.
    Button* hold = page->previewImageResultComponentView()->trailingBottomButton();
    hold->setFocus(Qt::TabFocusReason);
    QTest::keyPress(hold, Qt::Key_Space);
    for (int i = 0; i < 3; ++i) {
        // The last argument marks the event as an auto-repeat, as a held key sends them. It goes
        // to whichever widget has the focus by then, as a real key would.
        QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "), true);
        QCoreApplication::sendEvent(QApplication::focusWidget(), &repeat);
    }
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
    f.settle();
    EXPECT_EQ(f.navigation->viewControllers().size(), 1);
    EXPECT_EQ(page->previewImageResultComponentView()->primaryImageView()->image().bitmap().pixelColor(0, 0), QColor(Qt::red));

    // Enter on the wand or on feedback does what that button does, never also the preview.
    for (Button* button : {page->previewImageResultComponentView()->leadingBottomButton(), page->previewImageResultComponentView()->feedbackBtn()}) {
        button->setFocus(Qt::TabFocusReason);
        // Counting the calls beforehand lets the wait end as soon as this button's own call
        // arrives. If none comes it gives up after the time limit, and the counts below fail.
        const qsizetype before = f.host->calls.size();
        ASSERT_TRUE(KitDriver::pressKey(&f.scope.window(), Qt::Key_Return));
        runUntil([&] { return f.host->calls.size() > before; }, 1000);
        f.settle();
    }
    EXPECT_EQ(f.host->calls.filter(QStringLiteral("preview")).size(), 0) << f.host->calls.join(", ").toStdString();
    EXPECT_EQ(f.host->calls.filter(QStringLiteral("customise")).size(), 1) << f.host->calls.join(", ").toStdString();
    EXPECT_EQ(f.host->calls.filter(QStringLiteral("feedback")).size(), 1) << f.host->calls.join(", ").toStdString();

    // Return on the page opens it; Escape closes it.
    page->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(KitDriver::pressKey(&f.scope.window(), Qt::Key_Return));
    f.settle();
    ASSERT_TRUE(f.preview());
    ASSERT_TRUE(KitDriver::pressKey(&f.scope.window(), Qt::Key_Escape));
    f.settle();
    EXPECT_EQ(f.navigation->viewControllers().size(), 1);
}


TEST(PreviewFromCollections, ALongCollectionIsReadPageByPageAndKeepsThreePictures)
{
    Fixture f;
    constexpr int kPictures = 40;
    QList<QRgb> colours; // the collection's order: the newest first
    for (int i = 0; i < kPictures; ++i) {
        // Every picture gets its own colour within the valid ranges: the hue reaches 39 × 9 = 351
        // and the value 120 + 117 = 237.
        const QColor colour = QColor::fromHsv(i * 9, 200, 120 + i * 3);
        if (i == 0) f.host->addCollection(colour);
        else f.insertIntoCurrent(colour);
        // Prepending mirrors how the collection puts new pictures in front, so colours[20] is the
        // picture made when i was 19.
        colours.prepend(colour.rgb());
    }
    f.component().selectImage(20);
    f.settle();
    f.pages()->layoutIfNeeded();
    // Reset after everything has settled, so pictures decoded while the collection was being built
    // don't count.
    f.host->decodes = 0;
    ASSERT_TRUE(f.tapCurrentPage()) << KitDriver::failureReason().toStdString();
    ASSERT_TRUE(f.preview());
    ASSERT_EQ(f.preview()->dataProvider.collectionImages.size(), kPictures);
    EXPECT_EQ(f.shownColor(), colours[20]);
    // The page, its neighbours and the thumbnails the strip passes on its way to the selection.
    EXPECT_LT(f.host->decodes, kPictures / 2) << "not every picture of the collection";
    EXPECT_LE(f.preview()->zoomedImagesCollectionComponentView()->collectionImages.keptPictures(), 3);

    // Paged on by drags: each page shows its own picture, and no more than three stay decoded.
    ZoomedImagesCollectionComponentView* pages = f.preview()->zoomedImagesCollectionComponentView();
    // Four turns from page 20 end on page 24. Page, colour and selection are checked after each,
    // so a picture shown on the wrong page is caught at the turn where it happens.
    for (int turn = 1; turn <= 4; ++turn) {
        CollectionView* pager = f.pager();
        const QPointF from(pager->width() / 2.0 + 120, pager->height() / 2.0);
        ASSERT_TRUE(KitDriver::drag(pager->viewport(), from, from - QPointF(250, 0), 8, &f.scope.clock(), 0.2));
        for (int i = 0; i < 200 && pager->isDecelerating(); ++i) f.scope.advance(0.05);
        f.settle();
        ASSERT_EQ(f.pageOnShow(), 20 + turn);
        EXPECT_EQ(f.shownColor(), colours[20 + turn]) << turn;
        EXPECT_EQ(f.preview()->dataProvider.selectedImageIndex, 20 + turn);
        EXPECT_LE(pages->collectionImages.keptPictures(), 3) << turn;
    }
    // The count has run on since before the opening, so the limit is the 20 allowed there plus 8,
    // two for each of the four turns.
    EXPECT_LT(f.host->decodes, kPictures / 2 + 8) << "each turn reads the next picture and a thumbnail or so";
}
