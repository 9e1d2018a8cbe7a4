// The result card and the thumbnail cells on their own.
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include "features/blocks/results/CollectionImageCell.h"
#include "features/blocks/results/LockableImageCollectionViewCell.h"
#include "features/blocks/results/PaddedResultsImageCellCollectionViewCell.h"
#include "features/blocks/results/PreviewResultImageCellCollectionViewCell.h"
#include "features/blocks/results/ResultsImageComponentView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "ui/style/ViewAnimations.h"

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Makes a picture of one flat colour in memory; the colour tells apart two pictures of equal size.
Image picture(const QSize& size, const QColor& color = Qt::red)
{
    QImage bitmap(size, QImage::Format_RGB32);
    bitmap.fill(color);
    return Image(bitmap);
}

// Records the card's callbacks in order, so one comparison proves both which taps were forwarded
// and that none came twice.
class TapRecorder : public ResultsImageComponentViewDelegate {
public:
    void resultsImageComponentViewDidTapImage(ResultsImageComponentView&) override { calls << "image"; }
    void resultsImageComponentViewDidTapLeadingButton(ResultsImageComponentView&) override { calls << "leading"; }
    void resultsImageComponentViewDidTapFeedback(ResultsImageComponentView&) override { calls << "feedback"; }
    QStringList calls;
};

} // namespace

TEST(ResultImageCardTest, FitsThePictureAndRefitsOnlyForAnotherSize)
{
    KitScope scope;
    ResultsImageComponentView card;
    card.resize(300, 300);
    card.show();
    // Two separate things are set: primaryImage is the result the card keeps and refits to on a
    // resize, while showPrimaryImage changes what is on display. The last check of this test
    // depends on the two differing.
    card.primaryImage = picture(QSize(400, 200));
    card.showPrimaryImage(card.primaryImage);
    // The scale is the smaller of 300/400 and 300/200, so 0.75: the picture becomes 300 by 150 and
    // is centred with (300 - 150) / 2 = 75 above it.
    EXPECT_EQ(card.primaryImageView()->geometry(), QRect(0, 75, 300, 150));
    // The same size again leaves the frame alone, even when it was moved meanwhile.
    card.primaryImageView()->move(5, 5);
    card.showPrimaryImage(picture(QSize(400, 200), Qt::blue));
    EXPECT_EQ(card.primaryImageView()->pos(), QPoint(5, 5));
    card.showPrimaryImage(picture(QSize(200, 400)));
    // The scale is again 0.75, now giving 150 by 300 with 75 on the left. The differing size also
    // overrides the position set by hand.
    EXPECT_EQ(card.primaryImageView()->geometry(), QRect(75, 0, 150, 300));
    // None only logs and keeps what is shown.
    const Image shown = card.primaryImageView()->image();
    card.showPrimaryImage(std::nullopt);
    EXPECT_EQ(card.primaryImageView()->image(), shown);
    // A new size of the card refits to the result picture.
    card.resize(200, 400);
    // The kept result is still 400 by 200, although a 200 by 400 picture is on display. It scales
    // by 0.5 to 200 by 100, with (400 - 100) / 2 = 150 above; fitting the displayed picture
    // instead would have filled the whole card.
    EXPECT_EQ(card.primaryImageView()->geometry(), QRect(0, 150, 200, 100));
}

TEST(ResultImageCardTest, ButtonsFollowTheExplicitContentAndBeforeAfterFlags)
{
    KitScope scope;
    ResultsImageComponentView card;
    TapRecorder taps;
    card.delegate.reset(&taps);
    card.resize(300, 300);
    card.show();
    card.primaryImage = picture(QSize(300, 300));
    card.showPrimaryImage(card.primaryImage);

    // The first row of flags is set on the card before the update, and the second is the
    // visibility expected after it.
    struct Case {
        const char* name;
        bool nsfw, beforeAfter, trailingBefore;
        bool feedback, leading, trailing;
    };
    const Case cases[] = {
        {"explicit hides all, before/after or not", true, true, true, false, false, false},
        {"before/after on shows it", false, true, false, true, true, true},
        {"before/after off keeps it hidden", false, false, false, true, true, false},
        {"before/after off keeps it shown", false, false, true, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The button's earlier visibility is an input, because with before/after off the update
        // leaves it as it was. The card is shared by all cases, so without this line a case would
        // inherit the result of the one before.
        card.trailingBottomButton()->setVisible(c.trailingBefore);
        card.isNsfw = c.nsfw;
        card.isBeforeAfterEnabled = c.beforeAfter;
        card.updateButtonsVisibility();
        EXPECT_EQ(card.feedbackBtn()->isVisibleTo(&card), c.feedback);
        EXPECT_EQ(card.leadingBottomButton()->isVisibleTo(&card), c.leading);
        EXPECT_EQ(card.trailingBottomButton()->isVisibleTo(&card), c.trailing);
    }

    card.isNsfw = true;
    // The handler is called directly to show that it checks the explicit flag itself and does not
    // rely on the buttons being hidden.
    card.didTapPrimaryImageView();
    EXPECT_TRUE(taps.calls.isEmpty());
    card.isNsfw = false;
    card.updateButtonsVisibility();
    // The picture is as large as the card, so (150, 150) is its centre.
    KitDriver::tapAt(card.primaryImageView(), QPointF(150, 150));
    KitDriver::tap(card.leadingBottomButton());
    KitDriver::tap(card.feedbackBtn());
    EXPECT_EQ(taps.calls, (QStringList{"image", "leading", "feedback"}));

    // Holding before/after without a before picture keeps the result.
    const Image result = card.primaryImageView()->image();
    // No before picture was ever given to this card, so there is nothing to switch to while the
    // button is held.
    card.didTouchDownTrailingBottomButton();
    EXPECT_EQ(card.primaryImageView()->image(), result);
}

TEST(ResultImageCardTest, APageWithoutDelegateSwallowsTapsAndStartsBlankWhenReused)
{
    KitScope scope;
    PreviewResultImageCellCollectionViewCell cell;
    cell.resize(300, 300);
    cell.show();
    ResultsImageComponentView* card = cell.previewImageResultComponentView();
    card->primaryImage = picture(QSize(300, 300));
    card->showPrimaryImage(card->primaryImage);
    // The cell decides on the before/after button from whether an original exists: none hides it,
    // and any picture, whatever its size, shows it.
    cell.setOriginalImage(std::nullopt);
    EXPECT_FALSE(card->trailingBottomButton()->isVisibleTo(card));
    cell.setOriginalImage(picture(QSize(10, 10)));
    EXPECT_TRUE(card->trailingBottomButton()->isVisibleTo(card));
    // Neither the cell nor the test has set a delegate to receive these taps, so the check is
    // simply that both return without a crash.
    KitDriver::tap(card->leadingBottomButton());
    KitDriver::tap(card->feedbackBtn());

    cell.prepareForReuse();
    EXPECT_TRUE(card->primaryImageView()->image().isNull());
    // The kept result has to go along with the displayed one; otherwise a resize of the reused
    // cell could still fit to the picture of its former item.
    EXPECT_FALSE(card->primaryImage.has_value());
}

TEST(ResultThumbnailCellsTest, TheIndicatorMarksVariationsAndRemixes)
{
    KitScope scope;
    CollectionImageCell cell;
    cell.resize(68, 72);
    cell.show();
    QWidget* container = cell.variationIndicationIconContainerView();
    EXPECT_FALSE(container->isVisibleTo(&cell));

    // The argument has three states: false shows the variation icon, true the remix icon, and no
    // value hides the container. A false is therefore not the same as having no indicator.
    cell.setIndicator(false);
    EXPECT_TRUE(container->isVisibleTo(&cell));
    EXPECT_EQ(cell.indicatorImageView()->image(), ImageAssets::named("Reload"));
    cell.setIndicator(true);
    EXPECT_EQ(cell.indicatorImageView()->image(), ImageAssets::named("imageRemixIcon"));
    EXPECT_EQ(cell.indicatorImageView()->renderingMode(), ImageRenderingMode::Template);
    cell.setIndicator(std::nullopt);
    EXPECT_FALSE(container->isVisibleTo(&cell));
    // Hiding touches the container alone, so the icon says nothing about the state; visibility is
    // what has to be checked.
    EXPECT_EQ(cell.indicatorImageView()->image(), ImageAssets::named("imageRemixIcon")); // kept while hidden
}

TEST(ResultThumbnailCellsTest, TheLockableCellPulsesUntilItsPictureArrives)
{
    KitScope scope;
    LockableImageCollectionViewCell cell;
    cell.resize(100, 100);
    cell.show();
    EXPECT_EQ(cell.previewImageView()->geometry(), QRect(0, 0, 100, 100));

    cell.configure(std::nullopt);
    // Configuring twice without a picture covers a cell that is refreshed while still waiting. The
    // single arrival below has to end the pulsing, however many times it was asked to start.
    cell.configure(std::nullopt);
    EXPECT_TRUE(ViewAnimations::isFlashing(cell.previewImageView()));
    EXPECT_EQ(cell.previewImageView()->image(), ImageAssets::named("resultPlaceholder"));
    const Image arrived = picture(QSize(50, 50));
    cell.configure(arrived);
    // The arrival must both stop the animation and replace the placeholder, or a finished picture
    // would go on pulsing.
    EXPECT_FALSE(ViewAnimations::isFlashing(cell.previewImageView()));
    EXPECT_EQ(cell.previewImageView()->image(), arrived);

    cell.resize(140, 80);
    // The picture view follows the cell to a new size and shape without another configure call.
    EXPECT_EQ(cell.previewImageView()->geometry(), QRect(0, 0, 140, 80));

    PaddedResultsImageCellCollectionViewCell padded;
    padded.cellImageView()->setImage(arrived);
    // Clearing on reuse works on a cell that was never shown or given a size.
    padded.prepareForReuse();
    EXPECT_TRUE(padded.cellImageView()->image().isNull());
}
