// The full-screen viewers: the pages made of a collection and its variations, the pager and the
// thumbnail strip kept in step by a person's drags and taps, zoom, closing, and screenshots.
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"

#include "features/blocks/results/FullScreenImageViewController.h"
#include "features/blocks/results/FullScreenPreviewCollectionDataProvider.h"
#include "features/blocks/results/PaddedResultsImageCellCollectionViewCell.h"
#include "features/blocks/results/PreviewScreens.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "features/blocks/results/ZoomedImagesCollectionComponentView.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/controllers/Window.h"
#include "platform/kit/views/ZoomableImageView.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Paints a vertical gradient from a lighter tint of the sky down to the sky colour, a pale disc
// and a dark ground. The colour passed in is what makes one test picture differ from another.
Image scene(const QColor& sky, const QSize& size = QSize(600, 800))
{
    QImage bitmap(size, QImage::Format_RGB32);
    QPainter painter(&bitmap);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, sky.lighter(140));
    gradient.setColorAt(1, sky);
    painter.fillRect(bitmap.rect(), gradient);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 236, 170));
    // Both radii come from the width, so the disc stays round whatever the proportions: at 600 by
    // 800 it is centred on (420, 240) with a radius of 60.
    painter.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.3), size.width() * 0.1, size.width() * 0.1);
    painter.setBrush(sky.darker(220));
    // The rectangle is as tall as the whole picture and starts at 70% of it, so it runs past the
    // bottom edge and is clipped there. At 800 high the ground covers rows 560 to 799.
    painter.drawRect(0, int(size.height() * 0.7), size.width(), size.height());
    // Painting ends before the bitmap is copied into the Image, so no painter still has it open at
    // that moment.
    painter.end();
    return Image(bitmap);
}

// Pictures A (variations a0, a1) and B (none).
struct TwoPictures {
    Image A = scene(QColor(60, 110, 200));
    Image a0 = scene(QColor(200, 90, 60));
    Image a1 = scene(QColor(70, 170, 90));
    Image B = scene(QColor(150, 80, 190));

    // Builds the data the preview opens on. A variation of nullopt selects the picture itself, not
    // one of its variations. With these pictures the pages come out as a0, a1, A, B, so
    // provider(1) stands on page 3 and provider(0, 1) on page 1.
    FullScreenPreviewCollectionDataProvider provider(int selected, std::optional<int> variation = std::nullopt) const
    {
        FullScreenPreviewCollectionDataProvider p;
        p.collectionImages = {A, B};
        // The variations are keyed by the picture they belong to. B has no entry, which is how a
        // picture without variations is given.
        p.collectionImagesVariations = {{A, {a0, a1}}};
        p.selectedImageIndex = selected;
        p.selectedVariationIndex = variation;
        // The flat page list is derived from the two collections above, so this has to run after
        // both are filled in.
        p.flattenVariations();
        return p;
    }
};

// Collects diagnostic lines for as long as it lives and puts the earlier sink back at the end. The
// sink holds this object's address, so the object has to stay where it was created. Since lines is
// declared before previous, the list exists before the sink can write to it and is destroyed only
// after the sink is gone.
struct DiagnosticsCapture {
    QStringList lines;
    Diagnostics::Sink previous = Diagnostics::setSink([this](const QString& line) { lines << line; });
    ~DiagnosticsCapture() { Diagnostics::setSink(previous); }
};

// A navigation stack with a plain screen under the preview, as the result screens have it.
struct PreviewScreen {
    // Declared first so that it is built before the controllers and destroyed after them; they
    // never outlive the window they are shown in.
    KitScope scope;
    std::shared_ptr<NavigationController> navigation;
    std::shared_ptr<SingleResultCollectionFullScreenImagePreviewViewController> preview;

    // Brings the preview up in the order a running app would: screens registered, a plain screen
    // shown, then the preview made by name and pushed. The style is set before anything is shown,
    // and the data before the push, so the first layout already has both.
    explicit PreviewScreen(const FullScreenPreviewCollectionDataProvider& provider,
                           UserInterfaceStyle style = UserInterfaceStyle::Light)
    {
        registerPreviewScreens();
        navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>(QStringLiteral("ResultScreen")));
        scope.window().setOverrideUserInterfaceStyle(style);
        scope.show(navigation);
        preview = Storyboard("ResultCollections")
                      .instantiate<SingleResultCollectionFullScreenImagePreviewViewController>(
                          "SingleResultCollectionFullScreenImagePreviewViewController");
        preview->dataProvider = provider;
        navigation->pushViewController(preview, false);
        settle();
    }

    CollectionView* pager() { return preview->zoomedImagesCollectionComponentView()->zoomedImagesCollectionView(); }
    CollectionView* strip() { return preview->resultsCollectionView(); }

    // Lets everything in flight finish: queued events, then a second of the test clock, three
    // times over, because a finished animation can queue more events and those can start more
    // work. Both lists are laid out last, so offsets, cells and ticks read afterwards are up to
    // date.
    void settle()
    {
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            scope.advance(1.0);
        }
        pager()->layoutIfNeeded();
        strip()->layoutIfNeeded();
    }

    // The page the pager stands on, from where it has scrolled.
    int pageShown()
    {
        const double width = pager()->viewport()->width();
        // Rounds to the nearest page, so a small fraction in the offset does no harm: with pages
        // 400 wide, an offset of 1199.6 still gives 3.
        return int(std::lround(pager()->contentOffset().x() / width));
    }

    QList<int> tickedThumbnails()
    {
        QList<int> rows;
        // Looks only at thumbnails in view, so a ticked one that is scrolled out of sight would be
        // missing from the result.
        for (const IndexPath& path : strip()->indexPathsForVisibleItems()) {
            auto* cell = qobject_cast<PaddedResultsImageCellCollectionViewCell*>(strip()->cellForItem(path));
            // isVisibleTo asks whether the tick would show if its cell did, so the answer doesn't
            // depend on the cell's own ancestors being visible.
            if (cell && cell->selectedTickMarkView()->isVisibleTo(cell)) rows << path.item;
        }
        return rows;
    }

    // A finger drag across the pager: leftwards turns to the next page.
    bool swipePager(bool toNext)
    {
        const QWidget* area = pager()->viewport();
        const double y = area->height() / 2.0;
        // The finger travels 70% of the width, well over half a page, and starts and ends inside
        // the viewport.
        const QPointF right(area->width() * 0.85, y), left(area->width() * 0.15, y);
        const bool dragged = KitDriver::drag(pager()->viewport(), toNext ? right : left, toNext ? left : right, 8, &scope.clock());
        settle();
        // Settles whether or not the drag succeeded. The result says only that the drag was
        // carried out, not that a page was turned: at the last page it is still true, so callers
        // check pageShown() themselves.
        return dragged;
    }

    // Settles first so that no picture is taken halfway through an animation. A failed save is
    // noted without ending the test, so the remaining screenshots are still taken.
    void shoot(const QString& name, UserInterfaceStyle style)
    {
        settle();
        const QString file = name + (style == UserInterfaceStyle::Dark ? "_dark" : "_light");
        EXPECT_TRUE(Screenshots::keep(&scope.window(), file));
    }
};

} // namespace

TEST(FullScreenPreviewData, PagesPutEachPicturesVariationsBeforeItAndTheSelectionFindsItsPage)
{
    const TwoPictures p;
    const auto provider = p.provider(1);
    // Each entry holds the image, the index of the picture it belongs to and its variation index.
    // The first three all carry picture 0, because a0 and a1 belong to A; only the picture itself
    // has no variation index.
    const QList<FlatMappedPreviewImageData> expected = {
        {p.a0, 0, 0}, {p.a1, 0, 1}, {p.A, 0, std::nullopt}, {p.B, 1, std::nullopt}};
    EXPECT_EQ(provider.flatVariationsImagesCombined, expected);

    struct Case {
        int image;
        std::optional<int> variation;
        int flat;
    };
    // The same picture leads to three different pages: A with variation 0 is page 0, with
    // variation 1 page 1, and without a variation page 2, after both of them.
    for (const Case& c : {Case{1, std::nullopt, 3}, Case{0, 1, 1}, Case{0, 0, 0}, Case{0, std::nullopt, 2}}) {
        SCOPED_TRACE(c.flat);
        EXPECT_EQ(p.provider(c.image, c.variation).selectedFlatIndex(), c.flat);
    }

    // Without variations, as every opener passes them, the pages are the pictures themselves.
    const auto plain = SingleResultCollectionFullScreenImagePreviewViewController::makeDataProvider({p.A, p.B, p.a0}, 2);
    // Stops the test on a wrong size, because at(2) below needs a third entry to exist.
    ASSERT_EQ(plain.flatVariationsImagesCombined.size(), 3);
    EXPECT_EQ(plain.flatVariationsImagesCombined.at(2), (FlatMappedPreviewImageData{p.a0, 2, std::nullopt}));
    EXPECT_EQ(plain.selectedFlatIndex(), 2);
    EXPECT_TRUE(SingleResultCollectionFullScreenImagePreviewViewController::makeDataProvider({}, 0).flatVariationsImagesCombined.isEmpty());
}

TEST(FullScreenPreviewData, SelectionOutsideThePicturesIsRefusedAndReported)
{
    const TwoPictures p;
    struct Case {
        int image;
        std::optional<int> variation;
    };
    // Picture 2 is one past the end and -1 is before the start. A has variations 0 and 1, so 2 and
    // -1 are outside them, and B has none, so even variation 0 is refused.
    for (const Case& c : {Case{2, std::nullopt}, Case{-1, std::nullopt}, Case{0, 2}, Case{1, 0}, Case{0, -1}}) {
        SCOPED_TRACE(testing::Message() << c.image << "/" << c.variation.value_or(99));
        // Made anew for each case, so the comparison below proves that exactly one line was
        // reported by this case alone.
        DiagnosticsCapture diagnostics;
        auto provider = p.provider(1);
        provider.updateSelection(c.image, c.variation);
        // A refused update must leave both halves of the selection as they were, so no valid
        // picture index may be taken over along with a bad variation.
        EXPECT_EQ(provider.selectedImageIndex, 1);
        EXPECT_EQ(provider.selectedVariationIndex, std::nullopt);
        EXPECT_EQ(diagnostics.lines,
                  QStringList{"From Func updateSelection(imageIndex:variationIndex:): invalid selected image index"});
    }
    // An accepted update is enough to move the flat index; the pages needn't be flattened again,
    // since the pictures have not changed.
    auto provider = p.provider(1);
    provider.updateSelection(0, 1);
    EXPECT_EQ(provider.selectedFlatIndex(), 1);
}

TEST(FullScreenPreview, OpensOnTheSelectionAndKeepsPagerAndStripInStep)
{
    const TwoPictures p;
    PreviewScreen f(p.provider(1));
    EXPECT_TRUE(KitDriver::controllerStack(&f.scope.window()).last().endsWith("SingleResultCollectionFullScreenImagePreviewViewController"));
    EXPECT_TRUE(f.navigation->isNavigationBarHidden());
    EXPECT_EQ(f.pager()->numberOfItems(0), 4);
    EXPECT_EQ(f.strip()->numberOfItems(0), 2) << "the strip shows the collection's pictures, never variations";
    // B follows a0, a1 and A, so picture 1 is page 3. The pager counts pages and the strip counts
    // pictures, which is why the two numbers differ.
    EXPECT_EQ(f.pageShown(), 3);
    EXPECT_EQ(f.tickedThumbnails(), QList<int>{1});

    // Paging back through A's pages: A itself, then its variations; the tick moves to A at once.
    struct Step {
        int page;
        std::optional<int> variation;
    };
    // Three drags to the right walk from page 3 down to page 0. Picture and variation are checked
    // at every stop, while the tick stays on A throughout because all three pages belong to it.
    for (const Step& step : {Step{2, std::nullopt}, Step{1, 1}, Step{0, 0}}) {
        SCOPED_TRACE(step.page);
        ASSERT_TRUE(f.swipePager(false)) << KitDriver::failureReason().toStdString();
        EXPECT_EQ(f.pageShown(), step.page);
        EXPECT_EQ(f.preview->dataProvider.selectedImageIndex, 0);
        EXPECT_EQ(f.preview->dataProvider.selectedVariationIndex, step.variation);
        EXPECT_EQ(f.tickedThumbnails(), QList<int>{0});
    }
    // The frame is in content coordinates, so subtracting the scroll offset gives where the
    // thumbnail stands on screen.
    EXPECT_DOUBLE_EQ(f.strip()->layoutAttributesForItem({0, 0})->frame.left() - f.strip()->contentOffset().x(),
                     SingleResultCollectionFullScreenImagePreviewViewController::kStripSideInset)
        << "the strip brings the selected thumbnail to its leading edge";

    // Tapping B jumps to B's page; tapping A then lands on A's own page, after its variations.
    ASSERT_TRUE(KitDriver::tapItem(f.strip(), {0, 1})) << KitDriver::failureReason().toStdString();
    f.settle();
    EXPECT_EQ(f.pageShown(), 3);
    EXPECT_EQ(f.tickedThumbnails(), QList<int>{1});
    // A tap on a thumbnail selects the picture without a variation, hence page 2 and not page 0,
    // where A's group begins.
    ASSERT_TRUE(KitDriver::tapItem(f.strip(), {0, 0}));
    f.settle();
    EXPECT_EQ(f.pageShown(), 2);
    EXPECT_EQ(f.preview->dataProvider.selectedVariationIndex, std::nullopt);

    // Onto a1 by a drag, then a tap on the ticked thumbnail: nothing moves, not even the pager.
    ASSERT_TRUE(f.swipePager(false));
    ASSERT_EQ(f.pageShown(), 1);
    // Had this tap been handled like the one on an unticked thumbnail, the pager would have jumped
    // from a1 on page 1 to A on page 2.
    ASSERT_TRUE(KitDriver::tapItem(f.strip(), {0, 0}));
    f.settle();
    EXPECT_EQ(f.pageShown(), 1);
    EXPECT_EQ(f.preview->dataProvider.selectedVariationIndex, 1);

    // Forward to the end and past it: the pager stops on the last page.
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(f.swipePager(true));
    EXPECT_EQ(f.pageShown(), 3);
    EXPECT_EQ(f.tickedThumbnails(), QList<int>{1});
}

// The arrow keys turn the pages as a drag does, and the strip's tick goes with them.
TEST(FullScreenPreview, ArrowKeysTurnThePagesAndTheStripFollows)
{
    const TwoPictures p;
    PreviewScreen f(p.provider(1));
    ASSERT_EQ(f.pageShown(), 3);
    struct Step {
        Qt::Key key;
        int page;
        int ticked;
    };
    // The fourth Left and the last Right are pressed at the ends, where page and tick must stay
    // put. Pages 0 to 2 tick thumbnail 0, because they are a0, a1 and A.
    const Step steps[] = {{Qt::Key_Left, 2, 0}, {Qt::Key_Left, 1, 0}, {Qt::Key_Left, 0, 0}, {Qt::Key_Left, 0, 0},
                          {Qt::Key_Right, 1, 0}, {Qt::Key_Right, 2, 0}, {Qt::Key_Right, 3, 1}, {Qt::Key_Right, 3, 1}};
    int n = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(++n);
        ASSERT_TRUE(KitDriver::pressKey(&f.scope.window(), step.key));
        f.settle();
        EXPECT_EQ(f.pageShown(), step.page);
        // The ticked row doubles as the expected picture index, since the strip has one thumbnail
        // for each picture in the same order.
        EXPECT_EQ(f.preview->dataProvider.selectedImageIndex, step.ticked);
        EXPECT_EQ(f.tickedThumbnails(), QList<int>{step.ticked});
    }
}

TEST(FullScreenPreview, PagesZoomAndComeBackFitted)
{
    const TwoPictures p;
    PreviewScreen f(SingleResultCollectionFullScreenImagePreviewViewController::makeDataProvider({p.A, p.B}, 0));
    // Fetches the zoom view from the cell the pager holds now, and gives null if that page has no
    // cell. It is looked up again for each page because cells exist only for pages the list has
    // built.
    auto zoomOf = [&](int item) {
        auto* page = f.pager()->cellForItem({0, item});
        auto* zoom = page ? KitDriver::find<ZoomableImageView>(page, "zoomedImageView") : nullptr;
        return zoom;
    };
    ZoomableImageView* first = zoomOf(0);
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->image() == p.A);
    // The fitted scale depends on the picture and the window, so it is measured here and the
    // zoomed scale is compared with it, not with a fixed number.
    const double fit = first->scrollModel().zoomScale();
    ASSERT_TRUE(KitDriver::doubleTapAt(first, QPointF(first->width() / 2.0, first->height() / 2.0)));
    f.settle();
    EXPECT_GT(first->scrollModel().zoomScale(), fit * 2);

    // Paging while zoomed in pans the picture first; back at the initial zoom the drag pages.
    first->resetZoom();
    ASSERT_TRUE(f.swipePager(true));
    ASSERT_EQ(f.pageShown(), 1);
    EXPECT_TRUE(zoomOf(1)->image() == p.B);
    EXPECT_EQ(f.tickedThumbnails(), QList<int>{1});
}

TEST(FullScreenPreview, ThumbnailsAreAsWideAsTheStripIsTallLessFour)
{
    const TwoPictures p;
    PreviewScreen f(SingleResultCollectionFullScreenImagePreviewViewController::makeDataProvider({p.A, p.B}, 0));
    // A height of 100 makes the expected width 100 - 4 = 96. The settle that follows lays the
    // strip out again, without which the old frames would be read.
    f.strip()->setFixedHeight(100);
    f.settle();
    EXPECT_EQ(f.strip()->layoutAttributesForItem({0, 1})->frame.size(), QSizeF(96, 100));
}

TEST(FullScreenPreview, ClosingShowsTheBarAgainAndTellsTheDelegate)
{
    // Lives outside the block below, so it outlasts the preview that reports to it. The optional
    // tells a close that was never reported from one reported with picture 0.
    struct Recorder : SingleResultCollectionFullScreenImagePreviewViewControllerDelegate {
        std::optional<int> closedWith;
        void previewWillClose(SingleResultCollectionFullScreenImagePreviewViewController&, int selected) override { closedWith = selected; }
    } recorder;
    const TwoPictures p;
    {
        PreviewScreen f(SingleResultCollectionFullScreenImagePreviewViewController::makeDataProvider({p.A, p.B}, 1));
        f.preview->delegate.reset(&recorder);
        ASSERT_TRUE(f.navigation->isNavigationBarHidden());
        ASSERT_TRUE(KitDriver::tap(f.preview->closeButton())) << KitDriver::failureReason().toStdString();
        f.settle();
        EXPECT_EQ(f.navigation->viewControllers().size(), 1);
        EXPECT_FALSE(f.navigation->isNavigationBarHidden());
        // Drops the test's own hold on the preview and runs the queued events, so its teardown is
        // covered before the recorded value is read.
        f.preview.reset();
        QCoreApplication::processEvents();
    }
    EXPECT_EQ(recorder.closedWith, 1);
}

TEST(FullScreenPreview, OpenRefusesWhatWouldLeaveThePagerWithoutAPage)
{
    registerPreviewScreens();
    KitScope scope;
    auto navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>(QStringLiteral("ResultScreen")));
    scope.show(navigation);
    const TwoPictures p;
    // An empty collection has no page at all, and index 1 lies past the end of a single picture.
    // Both calls return false and leave the stack at one screen.
    EXPECT_FALSE(SingleResultCollectionFullScreenImagePreviewViewController::open(navigation.get(), {}, 0));
    EXPECT_FALSE(SingleResultCollectionFullScreenImagePreviewViewController::open(navigation.get(), {p.A}, 1));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    EXPECT_TRUE(SingleResultCollectionFullScreenImagePreviewViewController::open(navigation.get(), {p.A, p.B}, 1));
    // The push is waited for, not read straight away, so the test also holds when the stack
    // changes only after open() has returned.
    ASSERT_TRUE(runUntil([&] { return navigation->viewControllers().size() == 2; }));
}

TEST(FullScreenImageViewer, ShowsThePictureItIsGivenAndLeavesTheBarHiddenOnClose)
{
    registerPreviewScreens();
    KitScope scope;
    auto navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>(QStringLiteral("SaveScreen")));
    scope.show(navigation);
    auto viewer = Storyboard("Main").instantiate("FullScreenImageViewController");
    ASSERT_TRUE(viewer);
    // What the save screen hands over.
    viewer->setProperty("image", QVariant::fromValue(scene(QColor(60, 110, 200), QSize(300, 200)).bitmap()));
    navigation->pushViewController(viewer, false);
    QCoreApplication::processEvents();
    // The cast is unchecked and relies on the storyboard name above standing for this class.
    auto* shown = static_cast<FullScreenImageViewController*>(viewer.get());
    EXPECT_EQ(shown->zoomView()->image().pixelSize(), QSize(300, 200));
    EXPECT_TRUE(navigation->isNavigationBarHidden());
    ASSERT_TRUE(KitDriver::tap(shown->closeButton())) << KitDriver::failureReason().toStdString();
    scope.advance(1.0);
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    // Unlike the collection preview, which brings the bar back when it closes, this viewer leaves
    // it hidden for the screen underneath.
    EXPECT_TRUE(navigation->isNavigationBarHidden());
}

TEST(FullScreenPreviewScreenshots, PreviewWithVariationsAndTheViewerInLightAndDark)
{
    const TwoPictures p;
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        SCOPED_TRACE(int(style));
        {
            // The inner block ends this screen, and the KitScope inside it, before the next scope
            // is created, so two never exist at once.
            PreviewScreen f(p.provider(1), style);
            f.shoot("full_screen_preview", style);
            ASSERT_TRUE(f.swipePager(false));
            f.shoot("full_screen_preview_variation_page", style);
        }
        KitScope scope;
        auto navigation = std::make_shared<NavigationController>(std::make_shared<ViewController>(QStringLiteral("SaveScreen")));
        scope.window().setOverrideUserInterfaceStyle(style);
        scope.show(navigation);
        // Made directly, without the storyboard, so the picture can be set as an Image on the
        // typed member. It is set before the push so that the viewer opens with it.
        auto viewer = std::make_shared<FullScreenImageViewController>();
        viewer->image = scene(QColor(200, 120, 60), QSize(800, 600));
        navigation->pushViewController(viewer, false);
        QCoreApplication::processEvents();
        const QString file = QStringLiteral("full_screen_image_viewer") + (style == UserInterfaceStyle::Dark ? "_dark" : "_light");
        EXPECT_TRUE(Screenshots::keep(&scope.window(), file));
    }
}
