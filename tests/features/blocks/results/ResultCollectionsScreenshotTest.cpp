// The result collections as a person sees them, in light and dark, written for a person to look at.
#include "tests/features/blocks/results/ResultCollectionsHost.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"

#include "features/blocks/results/CollectionImageCell.h"
#include "features/blocks/results/CollectionRowChildController.h"
#include "features/blocks/results/PreviewResultImageCellCollectionViewCell.h"
#include "features/blocks/results/ResultCollectionsScreens.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QLinearGradient>
#include <QPainter>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// A picture with something in it, so that fitting and clipping show.
QString storeScene(ResultCollectionsHost& host, const QColor& sky, const QColor& ground, const QSize& size = QSize(768, 768))
{
    // A new QImage has undefined pixels; the gradient fill below covers the whole of it before
    // anything else is drawn.
    QImage bitmap(size, QImage::Format_RGB32);
    QPainter painter(&bitmap);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, sky.lighter(130));
    gradient.setColorAt(1, sky);
    painter.fillRect(bitmap.rect(), gradient);
    painter.setBrush(QColor(255, 236, 170));
    painter.setPen(Qt::NoPen);
    // At the default 768 by 768 the disc is centred near (538, 230) with a radius of about 69.
    // Both radii come from the width, so it stays round in pictures that are not square.
    painter.drawEllipse(QPointF(size.width() * 0.7, size.height() * 0.3), size.width() * 0.09, size.width() * 0.09);
    painter.setBrush(ground);
    // The ground starts at int(522.24) = 522 for a height of 768. The rectangle is a full picture
    // high and runs past the bottom edge, where the painter clips it.
    painter.drawRect(0, int(size.height() * 0.68), size.width(), size.height());
    // Painting is ended before the bitmap is saved, so that all drawing has reached it.
    painter.end();
    // The tiny black picture is stored only to obtain a unique file name in the host's folder; the
    // next line overwrites that file with the scene.
    const QString name = host.storeImage(Qt::black, QSize(1, 1));
    bitmap.save(host.folder.path(name));
    return name;
}

// Adds a drawn scene either as a new collection in front of the others or into the one on show.
// The second way needs a current collection, so the first scene of a test has to be added as a new
// one.
void addScene(ResultCollectionsHost& host, const QColor& sky, const QColor& ground, std::optional<VariationData> variation = {},
              bool asNewCollection = true)
{
    const ImageDataWrapper wrapper = ResultCollectionsHost::wrapper(storeScene(host, sky, ground), std::nullopt, variation);
    if (!asNewCollection) {
        host.component->insertImageInCurrentCollection(wrapper);
        return;
    }
    const ImagesCollectionData collection = ImagesCollectionData::init(wrapper);
    host.component->collectionsDataProvider().modifyImageCollections(
        [&](QList<ImagesCollectionData>& collections) { collections.prepend(collection); });
    // The row and the preview are not refreshed by the model change itself, so both are told here,
    // after the list already holds the new collection.
    host.component->reloadCollectionRow(collection);
    host.component->scrollPreviewToFirstPage(true);
}

void shoot(KitScope& scope, ResultCollectionsHost& host, const QString& name, UserInterfaceStyle style)
{
    // The lists lay out on the next turn of the event loop, as they would before the next frame.
    QCoreApplication::processEvents();
    host.component->previewPageCollectionView()->layoutIfNeeded();
    host.component->collectionRowChildViewController->collectionRowCollectionView()->layoutIfNeeded();
    // One base name gives a file per style, such as result_collections_one_dark and
    // result_collections_one_light.
    const QString file = name + (style == UserInterfaceStyle::Dark ? "_dark" : "_light");
    EXPECT_TRUE(Screenshots::keep(&scope.window(), file));
}

} // namespace

TEST(ResultCollectionsScreenshots, EmptyOneAndSeveralCollectionsInLightAndDark)
{
    registerResultCollectionsScreens();
    // Each style gets its own scope and host, so no collections, scroll position or open dialog
    // carry over from light into dark.
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        SCOPED_TRACE(int(style));
        KitScope scope;
        auto host = std::make_shared<ResultCollectionsHost>();
        // The style is set before the host is shown, so its views appear in that style from the
        // start.
        scope.window().setOverrideUserInterfaceStyle(style);
        scope.show(host);
        shoot(scope, *host, "result_collections_empty", style);

        addScene(*host, QColor(70, 110, 190), QColor(40, 90, 60));
        shoot(scope, *host, "result_collections_one", style);

        // Several collections; the one on show has a variation and a remixed picture.
        addScene(*host, QColor(200, 120, 80), QColor(90, 60, 40));
        addScene(*host, QColor(120, 90, 170), QColor(50, 40, 80));
        addScene(*host, QColor(60, 150, 160), QColor(30, 70, 70), VariationData{QStringLiteral("same, at night"), std::nullopt, 0.7f},
                 false);
        addScene(*host, QColor(180, 160, 90), QColor(80, 100, 40), std::nullopt, false);
        // This edits the model directly, so the row still shows the old state until the reload
        // that follows. The reload is given the collection read back from the provider, which
        // includes the new flag.
        host->component->collectionsDataProvider().modifyImageCollections([](QList<ImagesCollectionData>& collections) {
            collections[0].imageWrappers[0].imageProvider.isImageRemixApplied = true;
        });
        host->component->reloadCollectionRow(host->component->collectionsDataProvider().imageCollections().at(0));
        // The newest collection began with one picture and two were inserted into it, so the row
        // has 3 items while the preview has 3 collections.
        ASSERT_EQ(host->component->collectionRowChildViewController->collectionRowCollectionView()->numberOfItems(0), 3);
        auto* remixed = qobject_cast<CollectionImageCell*>(
            host->component->collectionRowChildViewController->collectionRowCollectionView()->cellForItem(IndexPath{0, 0}));
        // The cast gives null when there is no cell at that place or it is of another class, so
        // this stops the test before the pointer is used.
        ASSERT_NE(remixed, nullptr);
        EXPECT_TRUE(remixed->variationIndicationIconContainerView()->isVisibleTo(remixed));
        shoot(scope, *host, "result_collections_several", style);

        // The second collection, reported as explicit.
        CollectionView* pages = host->component->previewPageCollectionView();
        // The drag starts at 80 percent of the width to leave room for moving 250 to the left,
        // which brings in the next page.
        const QPointF from(pages->width() * 0.8, pages->height() / 2.0);
        ASSERT_TRUE(KitDriver::drag(pages->viewport(), from, from - QPointF(250, 0), 8, &scope.clock(), 0.2));
        // Paging finishes on the scope's clock, so time has to be advanced by hand. The limit of
        // 200 steps of 0.05 allows 10 in total; a list that never settles then fails the index
        // check below instead of hanging.
        for (int i = 0; i < 200 && pages->isDecelerating(); ++i) scope.advance(0.05);
        scope.advance(1); // and any settling animation after it
        ASSERT_EQ(host->component->currentCollectionIndex(), 1);
        host->component->previewCellDidTapFeedback(*qobject_cast<PreviewResultImageCellCollectionViewCell*>(
            host->component->previewPageCollectionView()->cellForItem(IndexPath{0, 1})));
        // The tap only makes the component ask its delegate. The host keeps the completion, and
        // calling it with true is what marks the selected picture as explicit.
        ASSERT_TRUE(host->feedback);
        host->feedback(true);
        EXPECT_TRUE(host->component->selectedImageIsNsfw());
        shoot(scope, *host, "result_collections_explicit", style);

        // The preview goes back to the first collection before the deletion is requested. The
        // dialog is captured while it waits for an answer, and the pass ends without giving one.
        host->component->scrollPreviewToFirstPage(false);
        host->component->requestImageDeletion(0);
        shoot(scope, *host, "result_collections_discard_dialog", style);
    }
}
