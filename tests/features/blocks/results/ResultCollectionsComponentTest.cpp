// The result collections driven as a result screen and a person drive them: real result files,
// the component at a real size in an offscreen window, taps and drags through the kit's driver.
#include "tests/features/blocks/results/ResultCollectionsHost.h"
#include "tests/support/EventLoop.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "features/blocks/results/CollectionImageCell.h"
#include "features/blocks/results/CollectionRowChildController.h"
#include "features/blocks/results/DiscardCollectionResultViewController.h"
#include "features/blocks/results/PreviewResultImageCellCollectionViewCell.h"
#include "features/blocks/results/ResultCollectionsScreens.h"
#include "features/blocks/results/ResultsImageComponentView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/controllers/Window.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QAccessible>
#include <QTest>

using namespace ornivel;
using namespace ornivel::test;

namespace {

class ResultCollectionsComponentTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        registerResultCollectionsScreens();
        host = std::make_shared<ResultCollectionsHost>();
        scope.show(host);
        component().previewPageCollectionView()->layoutIfNeeded();
    }

    ResultCollectionsComponentViewController& component() { return *host->component; }
    CollectionView* pages() { return component().previewPageCollectionView(); }
    CollectionView* row() { return component().collectionRowChildViewController->collectionRowCollectionView(); }
    const QList<ImagesCollectionData>& collections() { return component().collectionsDataProvider().imageCollections(); }

    // The card of the page on show.
    ResultsImageComponentView* currentCard()
    {
        const auto index = component().currentCollectionIndex();
        if (!index) return nullptr;
        auto* cell = qobject_cast<PreviewResultImageCellCollectionViewCell*>(pages()->cellForItem(IndexPath{0, int(*index)}));
        return cell ? cell->previewImageResultComponentView() : nullptr;
    }
    // The colour of the picture the card on show draws.
    QColor shownColor()
    {
        ResultsImageComponentView* card = currentCard();
        if (!card || card->primaryImageView()->image().isNull()) return {};
        return card->primaryImageView()->image().bitmap().pixelColor(0, 0);
    }
    CollectionImageCell* thumbnail(int item)
    {
        row()->layoutIfNeeded();
        return qobject_cast<CollectionImageCell*>(row()->cellForItem(IndexPath{0, item}));
    }
    QList<bool> crossesShown()
    {
        QList<bool> shown;
        for (int i = 0; i < row()->numberOfItems(0); ++i) shown << (thumbnail(i) && thumbnail(i)->crossButton()->isVisibleTo(row()));
        return shown;
    }
    // The collection on show gets further results, newest first.
    void insertIntoCurrent(const QColor& color, std::optional<VariationData> variation = std::nullopt)
    {
        component().insertImageInCurrentCollection(ResultCollectionsHost::wrapper(host->storeImage(color), std::nullopt, variation));
    }
    // A finger drag across the pages, then the deceleration run out on the manual clock.
    void dragPages(double dx)
    {
        const QPointF from(pages()->width() / 2.0 + (dx < 0 ? 120 : -120), pages()->height() / 2.0);
        ASSERT_TRUE(KitDriver::drag(pages()->viewport(), from, from + QPointF(dx, 0), 8, &scope.clock(), 0.2));
        for (int i = 0; i < 200 && pages()->isDecelerating(); ++i) scope.advance(0.05);
        scope.advance(1); // and any settling animation after it
        ASSERT_FALSE(pages()->isDecelerating());
    }

    KitScope scope;
    std::shared_ptr<ResultCollectionsHost> host;
};

} // namespace

TEST_F(ResultCollectionsComponentTest, PlaceholderUntilTheFirstResultThenItsPageAndOneThumbnailWithoutCross)
{
    EXPECT_TRUE(component().thumbnailImageView()->isVisibleTo(host->view()));
    EXPECT_EQ(component().thumbnailImageView()->image(), ImageAssets::named("LightPlaceholder-result"));
    EXPECT_EQ(pages()->numberOfItems(0), 0);
    EXPECT_EQ(component().currentCollectionIndex(), std::nullopt);
    EXPECT_EQ(component().selectedImage(), std::nullopt);
    EXPECT_EQ(component().visibleCollectionImages(), std::nullopt);
    insertIntoCurrent(Qt::red); // no collection on show: nothing to join
    EXPECT_TRUE(collections().isEmpty());

    host->addCollection(Qt::red);
    EXPECT_FALSE(component().thumbnailImageView()->isVisibleTo(host->view()));
    EXPECT_EQ(component().currentCollectionIndex(), 0);
    EXPECT_EQ(shownColor(), QColor(Qt::red));
    EXPECT_EQ(row()->numberOfItems(0), 1);
    EXPECT_EQ(crossesShown(), QList<bool>{false});
    // The page fills the width less the card insets, as tall as the component is wide less 24.
    EXPECT_EQ(pages()->height(), 390 - 24);
    EXPECT_EQ(pages()->cellForItem(IndexPath{0, 0})->geometry(), QRect(22, 10, 390 - 44, 390 - 24 - 20));

    // A change through the mutable access alone is followed by the placeholder check.
    component().collectionsDataProvider().setImageCollections({});
    EXPECT_TRUE(runUntil([&] { return component().thumbnailImageView()->isVisibleTo(host->view()); }));
}

TEST_F(ResultCollectionsComponentTest, ResultsJoinTheCollectionOnShowOrStartANewOne)
{
    host->addCollection(Qt::red);
    insertIntoCurrent(Qt::green);
    ASSERT_EQ(collections().size(), 1);
    EXPECT_EQ(collections()[0].imageWrappers.size(), 2);
    EXPECT_EQ(collections()[0].selectedIndex, 0);
    EXPECT_EQ(shownColor(), QColor(Qt::green));
    EXPECT_EQ(crossesShown(), (QList<bool>{true, false})); // on the selected thumbnail only
    EXPECT_TRUE(thumbnail(0)->isSelected());

    host->addCollection(Qt::blue);
    EXPECT_EQ(collections().size(), 2);
    EXPECT_EQ(component().currentCollectionIndex(), 0);
    EXPECT_EQ(shownColor(), QColor(Qt::blue));
    EXPECT_EQ(row()->numberOfItems(0), 1);
    EXPECT_EQ(crossesShown(), QList<bool>{true}); // two collections, three pictures in all
    EXPECT_EQ(component().allCollectionImages().size(), 3);
    EXPECT_EQ(component().visibleCollectionImages()->size(), 1);

    // Reloading with nothing empties the row; the pages stay.
    component().reloadCollectionRow(std::optional<ImagesCollectionData>());
    EXPECT_EQ(row()->numberOfItems(0), 0);
    EXPECT_EQ(pages()->numberOfItems(0), 2);
}

TEST_F(ResultCollectionsComponentTest, DraggingToAnotherCollectionReportsItAndShowsItsThumbnails)
{
    host->addCollection(Qt::red);
    insertIntoCurrent(Qt::yellow);
    host->addCollection(Qt::blue); // page 0: blue; page 1: yellow, red
    host->calls.clear();

    dragPages(-250);
    EXPECT_EQ(component().currentCollectionIndex(), 1);
    EXPECT_EQ(host->calls, QStringList{"current 1"});
    EXPECT_EQ(pages()->cellForItem(IndexPath{0, 1})->geometry().topLeft(), QPoint(22, 10)); // snapped to the card
    EXPECT_EQ(row()->numberOfItems(0), 2);
    EXPECT_EQ(shownColor(), QColor(Qt::yellow));
    EXPECT_TRUE(component().collectionRowChildContainerView()->isEnabled());

    // A short drag that settles back on the same page reports nothing.
    host->calls.clear();
    dragPages(40);
    EXPECT_EQ(component().currentCollectionIndex(), 1);
    EXPECT_TRUE(host->calls.isEmpty());
}

TEST_F(ResultCollectionsComponentTest, TappingAThumbnailSelectsItAndStaleIndicesAreIgnored)
{
    host->addCollection(Qt::red);
    insertIntoCurrent(Qt::green);
    insertIntoCurrent(Qt::blue); // blue, green, red
    host->calls.clear();

    ASSERT_TRUE(KitDriver::tapItem(row(), IndexPath{0, 2}));
    EXPECT_EQ(collections()[0].selectedIndex, 2);
    EXPECT_EQ(host->calls, QStringList{"selected"});
    EXPECT_EQ(shownColor(), QColor(Qt::red));
    EXPECT_EQ(crossesShown(), (QList<bool>{false, false, true}));

    host->calls.clear();
    for (qsizetype stale : {qsizetype(3), qsizetype(-1), qsizetype(40)}) component().selectImage(stale);
    EXPECT_EQ(collections()[0].selectedIndex, 2);
    EXPECT_TRUE(host->calls.isEmpty());
}

TEST_F(ResultCollectionsComponentTest, DeletingAsksUntilToldNotToForThisComponentOnly)
{
    host->addCollection(Qt::red);
    insertIntoCurrent(Qt::green);
    insertIntoCurrent(Qt::blue); // blue (selected), green, red

    auto dialogOnTop = [&] { return qobject_cast<DiscardCollectionResultViewController*>(KitDriver::topMost(&scope.window())); };
    ASSERT_TRUE(KitDriver::tap(thumbnail(0)->crossButton()));
    DiscardCollectionResultViewController* dialog = dialogOnTop();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(KitDriver::tap(dialog->cancelButton()));
    EXPECT_EQ(dialogOnTop(), nullptr);
    EXPECT_EQ(collections()[0].imageWrappers.size(), 3);
    // Escape is a cancel too.
    ASSERT_TRUE(KitDriver::tap(thumbnail(0)->crossButton()));
    ASSERT_NE(dialogOnTop(), nullptr);
    ASSERT_TRUE(KitDriver::pressKey(&scope.window(), Qt::Key_Escape));
    EXPECT_EQ(dialogOnTop(), nullptr);
    EXPECT_EQ(collections()[0].imageWrappers.size(), 3);

    // Confirmed without the box: deleted, and asked again next time.
    ASSERT_TRUE(KitDriver::tap(thumbnail(0)->crossButton()));
    ASSERT_TRUE(KitDriver::tap(dialogOnTop()->discardButton()));
    EXPECT_EQ(collections()[0].imageWrappers.size(), 2);
    EXPECT_TRUE(component().showDiscardResultImageDialog);
    EXPECT_EQ(shownColor(), QColor(Qt::green)); // the next picture is selected

    ASSERT_TRUE(KitDriver::tap(thumbnail(0)->crossButton()));
    dialog = dialogOnTop();
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(KitDriver::tap(dialog->dontShowAgainCheckBoxButton()));
    EXPECT_TRUE(dialog->dontShowAgainCheckBoxButton()->isSelected());
    ASSERT_TRUE(KitDriver::tap(dialog->discardButton()));
    EXPECT_FALSE(component().showDiscardResultImageDialog);
    EXPECT_EQ(collections()[0].imageWrappers.size(), 1);
    EXPECT_EQ(crossesShown(), QList<bool>{false}); // the last picture cannot be deleted

    // From now on this component deletes at once; a new one asks again.
    host->addCollection(Qt::blue);
    ASSERT_TRUE(KitDriver::tap(thumbnail(0)->crossButton()));
    EXPECT_EQ(dialogOnTop(), nullptr);
    EXPECT_EQ(collections().size(), 1);
    EXPECT_TRUE(std::make_shared<ResultCollectionsComponentViewController>()->showDiscardResultImageDialog);
}

TEST_F(ResultCollectionsComponentTest, DeletionMovesTheSelectionAndRemovesEmptiedCollections)
{
    component().showDiscardResultImageDialog = false;
    host->addCollection(Qt::red);
    insertIntoCurrent(Qt::green);
    insertIntoCurrent(Qt::blue); // blue, green, red

    // Deleting the selected last picture selects the one before it.
    component().selectImage(2);
    component().requestImageDeletion(2);
    EXPECT_EQ(collections()[0].imageWrappers.size(), 2);
    EXPECT_EQ(collections()[0].selectedIndex, 1);
    EXPECT_EQ(shownColor(), QColor(Qt::green));
    // Deleting the first while it is selected keeps index 0: the next picture.
    component().selectImage(0);
    component().requestImageDeletion(0);
    EXPECT_EQ(collections()[0].selectedIndex, 0);
    EXPECT_EQ(shownColor(), QColor(Qt::green));
    // Indices past the collection, and the very last picture, are refused.
    for (qsizetype stale : {qsizetype(1), qsizetype(-1), qsizetype(9)}) component().requestImageDeletion(stale);
    component().requestImageDeletion(0);
    EXPECT_EQ(collections().size(), 1);
    EXPECT_EQ(collections()[0].imageWrappers.size(), 1);

    // The only picture of a later collection: the collection goes and the page before it shows.
    host->addCollection(Qt::yellow);
    host->addCollection(Qt::cyan); // cyan, yellow, green
    dragPages(-250);
    ASSERT_EQ(component().currentCollectionIndex(), 1);
    host->calls.clear();
    component().requestImageDeletion(0);
    EXPECT_EQ(host->calls, QStringList{"removed 1"});
    EXPECT_EQ(collections().size(), 2);
    EXPECT_EQ(component().currentCollectionIndex(), 0);
    EXPECT_EQ(shownColor(), QColor(Qt::cyan));
    EXPECT_EQ(row()->numberOfItems(0), 1);

    // The first collection: the new first page shows.
    host->calls.clear();
    component().requestImageDeletion(0);
    EXPECT_EQ(host->calls, QStringList{"removed 0"});
    EXPECT_EQ(component().currentCollectionIndex(), 0);
    EXPECT_EQ(shownColor(), QColor(Qt::green));
    EXPECT_FALSE(component().thumbnailImageView()->isVisibleTo(host->view()));
}

TEST_F(ResultCollectionsComponentTest, HoldingTheTrailingButtonShowsTheBeforePicture)
{
    QImage before(300, 200, QImage::Format_RGB32);
    before.fill(Qt::magenta);
    host->addCollection(Qt::red, Image(before));
    ResultsImageComponentView* card = currentCard();
    ASSERT_NE(card, nullptr);
    Button* hold = card->trailingBottomButton();
    ASSERT_TRUE(KitDriver::isTappable(hold));
    const QPoint middle = hold->rect().center();

    QTest::mousePress(hold, Qt::LeftButton, {}, middle);
    EXPECT_EQ(shownColor(), QColor(Qt::magenta));
    // The before picture has its own ratio: the image view fits it while it shows.
    EXPECT_NEAR(double(card->primaryImageView()->width()) / card->primaryImageView()->height(), 1.5, 0.02);
    QTest::mouseRelease(hold, Qt::LeftButton, {}, middle);
    EXPECT_EQ(shownColor(), QColor(Qt::red));

    // Sliding off the button while holding also brings the result back.
    QTest::mousePress(hold, Qt::LeftButton, {}, middle);
    QMouseEvent away(QEvent::MouseMove, QPointF(-30, -30), hold->mapToGlobal(QPointF(-30, -30)), Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(hold, &away);
    EXPECT_EQ(shownColor(), QColor(Qt::red));
    QTest::mouseRelease(hold, Qt::LeftButton, {}, QPoint(-30, -30));

    // The before picture is wider: the button moves up with it, away from the pointer, whose
    // release still ends the hold.
    host->calls.clear();
    const QPoint pointer = hold->mapToGlobal(hold->rect().center());
    QTest::mousePress(hold, Qt::LeftButton, {}, hold->mapFromGlobal(pointer));
    ASSERT_EQ(shownColor(), QColor(Qt::magenta));
    ASSERT_FALSE(hold->rect().contains(hold->mapFromGlobal(pointer))) << "the fixture no longer moves the button";
    QMouseEvent still(QEvent::MouseMove, hold->mapFromGlobal(pointer), pointer, Qt::NoButton, Qt::LeftButton, {});
    QCoreApplication::sendEvent(hold, &still);
    EXPECT_EQ(shownColor(), QColor(Qt::magenta)) << "a pointer that stays where it pressed still holds";
    QTest::mouseRelease(hold, Qt::LeftButton, {}, hold->mapFromGlobal(pointer));
    EXPECT_EQ(shownColor(), QColor(Qt::red));

    // Space, Return and Enter hold it from the keyboard; a held key's repeats stay on the button.
    scope.window().activateWindow();
    QApplication::setActiveWindow(&scope.window());
    hold->setFocus(Qt::TabFocusReason);
    for (const Qt::Key key : {Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter}) {
        SCOPED_TRACE(QKeySequence(key).toString().toStdString());
        QTest::keyPress(hold, key);
        EXPECT_EQ(shownColor(), QColor(Qt::magenta));
        QKeyEvent repeat(QEvent::KeyPress, key, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(hold, &repeat);
        QKeyEvent repeatRelease(QEvent::KeyRelease, key, Qt::NoModifier, QString(), true);
        QCoreApplication::sendEvent(hold, &repeatRelease);
        EXPECT_EQ(shownColor(), QColor(Qt::magenta));
        QTest::keyRelease(hold, key);
        EXPECT_EQ(shownColor(), QColor(Qt::red));
    }
    // A key released after the focus moved on: the result is back when the focus leaves.
    QTest::keyPress(hold, Qt::Key_Space);
    card->leadingBottomButton()->setFocus(Qt::TabFocusReason);
    EXPECT_EQ(shownColor(), QColor(Qt::red));
    QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Space);
    scope.advance(1);
    EXPECT_FALSE(host->calls.contains("preview")) << host->calls.join(", ").toStdString();

    // A screen reader cannot hold: its press shows the before picture until its next press, and
    // reads as a toggle that is on meanwhile; a pointer's hold over it ends it.
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(hold);
    ASSERT_TRUE(reader && reader->actionInterface());
    ASSERT_TRUE(reader->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    EXPECT_FALSE(reader->state().checked);
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(shownColor(), QColor(Qt::magenta));
    EXPECT_TRUE(reader->state().checked);
    scope.advance(5);
    EXPECT_EQ(shownColor(), QColor(Qt::magenta)) << "until the next press, however long";
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(shownColor(), QColor(Qt::red));
    EXPECT_FALSE(reader->state().checked);
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTest::mouseClick(hold, Qt::LeftButton, {}, middle);
    EXPECT_EQ(shownColor(), QColor(Qt::red)) << "a click is a hold, never a toggle";
    EXPECT_FALSE(reader->state().checked);
    QTest::mouseClick(hold, Qt::LeftButton, {}, middle);
    EXPECT_EQ(shownColor(), QColor(Qt::red));

    // A result without a before picture has no such button.
    host->addCollection(Qt::blue);
    EXPECT_FALSE(currentCard()->trailingBottomButton()->isVisibleTo(currentCard()));
}

TEST_F(ResultCollectionsComponentTest, DeleteAndRightClickDeleteAThumbnailAsItsCrossDoes)
{
    host->addCollection(Qt::red);
    insertIntoCurrent(Qt::green);
    insertIntoCurrent(Qt::blue); // blue, green, red; blue selected
    component().showDiscardResultImageDialog = false;
    const auto colours = [&] {
        QList<QColor> shown;
        for (int i = 0; i < row()->numberOfItems(0); ++i)
            shown << (thumbnail(i) ? thumbnail(i)->mainImageView()->image().bitmap().pixelColor(0, 0) : QColor());
        return shown;
    };
    scope.window().activateWindow();
    QApplication::setActiveWindow(&scope.window());

    // Delete on a thumbnail that is not the selected one deletes that one; the focus goes to the
    // thumbnail that took its place.
    thumbnail(2)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(colours(), (QList<QColor>{Qt::blue, Qt::green}));
    EXPECT_EQ(QApplication::focusWidget(), thumbnail(1));

    // A right-click offers Delete; with the dialog on, it asks first.
    component().showDiscardResultImageDialog = true;
    ASSERT_TRUE(KitDriver::rightClickAt(row()->viewport(), thumbnail(0)->geometry().center()));
    EXPECT_EQ(KitDriver::menuItems(), QStringList{"Delete"});
    ASSERT_TRUE(KitDriver::chooseMenuItem(QStringLiteral("Delete"))) << KitDriver::failureReason().toStdString();
    scope.advance(1);
    auto* dialog = qobject_cast<DiscardCollectionResultViewController*>(component().presentedViewController());
    ASSERT_NE(dialog, nullptr);
    dialog->didTapDiscardButton();
    scope.advance(1);
    EXPECT_EQ(colours(), (QList<QColor>{Qt::green}));

    // The last picture stays: no menu, and Delete does nothing.
    ASSERT_TRUE(KitDriver::rightClickAt(row()->viewport(), thumbnail(0)->geometry().center()));
    EXPECT_FALSE(QApplication::activePopupWidget());
    thumbnail(0)->setFocus(Qt::TabFocusReason);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
    EXPECT_EQ(colours(), (QList<QColor>{Qt::green}));
}

TEST_F(ResultCollectionsComponentTest, FeedbackRecordsAndTheExplicitContentPage)
{
    host->addCollection(Qt::red);
    insertIntoCurrent(Qt::green);
    ResultsImageComponentView* card = currentCard();
    ASSERT_TRUE(KitDriver::tap(card->feedbackBtn()));
    ASSERT_TRUE(host->feedback);
    host->feedback(false);
    card = currentCard();
    EXPECT_FALSE(card->feedbackBtn()->isVisibleTo(card));
    EXPECT_TRUE(card->leadingBottomButton()->isVisibleTo(card));
    EXPECT_FALSE(component().selectedImageIsNsfw());

    // Reported: the page shows the explicit-content picture, no buttons, and ignores taps.
    component().selectImage(1);
    ASSERT_TRUE(KitDriver::tap(currentCard()->feedbackBtn()));
    host->feedback(true);
    card = currentCard();
    EXPECT_TRUE(card->isNsfw);
    EXPECT_EQ(card->primaryImageView()->image(), ImageAssets::named("nsfwPromptImage"));
    for (Button* button : {card->feedbackBtn(), card->leadingBottomButton(), card->trailingBottomButton()})
        EXPECT_FALSE(button->isVisibleTo(card));
    EXPECT_TRUE(component().selectedImageIsNsfw());
    host->calls.clear();
    KitDriver::tapAt(card->primaryImageView(), QRectF(card->primaryImageView()->rect()).center());
    EXPECT_TRUE(host->calls.isEmpty());
    // The other picture of the collection is not touched by the report.
    component().selectImage(0);
    EXPECT_FALSE(component().selectedImageIsNsfw());
    EXPECT_EQ(shownColor(), QColor(Qt::green));
    host->calls.clear();
    ASSERT_TRUE(KitDriver::tapAt(currentCard()->primaryImageView(), QRectF(currentCard()->primaryImageView()->rect()).center()));
    EXPECT_EQ(host->calls, QStringList{"preview"});
}

TEST_F(ResultCollectionsComponentTest, CustomisationAndResetOfTheSelectedPicture)
{
    host->addCollection(Qt::red);
    ASSERT_TRUE(KitDriver::tap(currentCard()->leadingBottomButton()));
    ASSERT_EQ(host->calls.last(), "customise 000 reset=-1");
    host->customization(std::nullopt, ResultCustomizationType::upscale); // nothing came back
    EXPECT_EQ(shownColor(), QColor(Qt::red));
    EXPECT_FALSE(collections()[0].imageWrappers[0].imageProvider.isUpscaleApplied);

    ASSERT_TRUE(KitDriver::tap(currentCard()->leadingBottomButton()));
    host->customization(host->storeImage(Qt::darkRed), ResultCustomizationType::upscale);
    EXPECT_EQ(shownColor(), QColor(Qt::darkRed));
    ASSERT_TRUE(KitDriver::tap(currentCard()->leadingBottomButton()));
    EXPECT_EQ(host->calls.last(), QStringLiteral("customise 100 reset=%1").arg(int(ResultCustomizationType::upscale)));

    component().resetSelectedImageCustomization();
    EXPECT_EQ(shownColor(), QColor(Qt::red));
    EXPECT_FALSE(collections()[0].imageWrappers[0].imageProvider.isUpscaleApplied);

    // A result that opens a collection while the customisation runs does not take its result.
    ASSERT_TRUE(KitDriver::tap(currentCard()->leadingBottomButton()));
    host->addCollection(Qt::blue);
    host->customization(host->storeImage(Qt::darkRed), ResultCustomizationType::facefix);
    EXPECT_FALSE(collections()[0].imageWrappers[0].imageProvider.isFacefixApplied);
    EXPECT_TRUE(collections()[1].imageWrappers[0].imageProvider.isFacefixLatest);
    EXPECT_EQ(shownColor(), QColor(Qt::blue));
}

TEST_F(ResultCollectionsComponentTest, CompletionsAfterTheComponentHasGoneDoNothing)
{
    host->addCollection(Qt::red);
    ASSERT_TRUE(KitDriver::tap(currentCard()->leadingBottomButton()));
    ASSERT_TRUE(KitDriver::tap(currentCard()->feedbackBtn()));
    auto customization = host->customization;
    auto feedback = host->feedback;
    const QString path = host->storeImage(Qt::darkRed);
    host.reset();
    scope.window().setRootViewController(nullptr);
    customization(path, ResultCustomizationType::facefix);
    feedback(true);
    SUCCEED();
}

TEST_F(ResultCollectionsComponentTest, ThePlaceholderFollowsTheAppearance)
{
    scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Dark);
    EXPECT_EQ(component().thumbnailImageView()->image(), ImageAssets::named("DarkPlaceholder-result"));
    scope.window().setOverrideUserInterfaceStyle(UserInterfaceStyle::Light);
    EXPECT_EQ(component().thumbnailImageView()->image(), ImageAssets::named("LightPlaceholder-result"));
}

TEST_F(ResultCollectionsComponentTest, AfterAVariationTheThumbnailRowKeepsItsLeftMargin)
{
    host->addCollection(Qt::red);
    for (int i = 0; i < 9; ++i) insertIntoCurrent(QColor::fromHsv(i * 40, 200, 200));
    row()->layoutIfNeeded();
    ASSERT_GT(row()->contentSize().width(), row()->viewport()->width()) << "more thumbnails than the row shows";
    // A variation joins in front and is selected: the row shows it where the row begins.
    insertIntoCurrent(Qt::yellow, VariationData{QStringLiteral("a calmer sea"), std::nullopt, 0.5f});
    CollectionImageCell* first = thumbnail(0);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->mapTo(row()->viewport(), QPoint(0, 0)).x(), int(CollectionRowChildController::kSideInset));
    EXPECT_EQ(row()->contentOffset().x(), 0);
}
