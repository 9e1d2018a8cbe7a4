/*
 * Checks the layout that shows one card per screen: card size and positions, the insets and
 * deceleration it gives the collection view, where a swipe settles, and what happens at the ends
 * of the row and after changes. The Cards helper puts the layout into a real collection view and
 * runs the first pass, so a test can read results straight away. Later changes to size, items or
 * spacing show only after layoutIfNeeded().
 */
#include "ui/layout/CardPagingLayout.h"

#include "platform/kit/views/ScrollModel.h"
#include "tests/support/StaticLayoutSource.h"
#include "tests/ui/layout/ChipItems.h"

#include <gtest/gtest.h>

using namespace ornivel;

namespace {

struct Cards {
    // The items get empty sizes on purpose: ChipItems then offers no size of its own, and the card
    // size is left to the layout.
    explicit Cards(int count, const QSize& size = QSize(390, 300)) : items(QList<QSizeF>(count, QSizeF()))
    {
        auto owned = std::make_unique<CardPagingLayout>();
        // Taken before the move, which leaves the unique pointer null. The view owns the layout
        // from then on.
        layout = owned.get();
        view = std::make_unique<CollectionView>(std::move(owned));
        items.attach(*view, size);
    }

    // Declared before the view so that it is destroyed after it; the view uses it as data source
    // and delegate.
    test::ChipItems items;
    std::unique_ptr<CollectionView> view;
    CardPagingLayout* layout = nullptr;
};

QList<double> centresX(const CardPagingLayout& layout)
{
    QList<double> out;
    for (const LayoutAttributes& a : layout.layoutAttributes()) out << a.frame.center().x();
    return out;
}

} // namespace

TEST(CardPagingLayout, OneCardPerScreenInARealCollection)
{
    Cards cards(4);
    const CardPagingLayout& layout = *cards.layout;
    EXPECT_EQ(layout.itemCount(), 4);
    // 390 - 2 * 22 = 346 wide and 300 - 2 * 10 = 280 high. The first centre is 346 / 2 = 173, and
    // each further card is 346 + 12 = 358 to the right.
    EXPECT_EQ(layout.itemSize(), QSizeF(346, 280));
    EXPECT_EQ(centresX(layout), (QList<double>{173, 531, 889, 1247}));
    // The cards sit in the middle of the view between the insets, which the collection takes.
    EXPECT_EQ(cards.view->contentInset(), QMarginsF(22, 10, 22, 10));
    EXPECT_EQ(cards.view->scrollModel().decelerationRate(), ScrollModel::kFastDeceleration);
    // Content coordinates begin below the top inset of 10, so a centre at 140 is at 150 in the
    // view, half of its height.
    for (const LayoutAttributes& a : layout.layoutAttributes()) EXPECT_EQ(a.frame.center().y() + 10, 150);
    // What can be scrolled: every card and gap with both side insets.
    const QSizeF content = cards.view->contentSize();
    EXPECT_EQ(content.width() + 22 + 22, 4 * 346 + 3 * 12 + 22 + 22);
    EXPECT_EQ(content.height() + 10 + 10, 300);
}

TEST(CardPagingLayout, SwipesSettleOnACard)
{
    Cards cards(5);
    struct Case {
        double proposed, expected;
    };
    // (195 + x) / 358, floored, times 358, less the left inset.
    const QList<Case> cases = {{200, 336}, {-22, -22}, {150, -22}, {163, 336}, {700, 694}, {1000, 1052}};
    for (const Case& c : cases) {
        const QPointF target = cards.layout->targetContentOffset(QPointF(c.proposed, -10), QPointF(900, 0),
                                                                 StaticLayoutSource(QSizeF(390, 300), QList<QSizeF>(5, QSizeF())));
        EXPECT_EQ(target, QPointF(c.expected, -10)) << c.proposed;
    }
}

TEST(CardPagingLayout, ItemsBeyondTheRowAndAnEmptyRow)
{
    Cards cards(2);
    EXPECT_TRUE(cards.layout->attributesForItem(IndexPath{0, 1}).has_value());
    EXPECT_FALSE(cards.layout->attributesForItem(IndexPath{0, 2}).has_value());
    EXPECT_FALSE(cards.layout->attributesForItem(IndexPath{1, 0}).has_value());
    EXPECT_EQ(cards.layout->attributesInRect(QRectF(0, 0, 400, 300)).size(), 2);
    // The first card ends at 346 and the second begins at 358, so a strip from 360 to 370 meets
    // only the second.
    EXPECT_EQ(cards.layout->attributesInRect(QRectF(360, 0, 10, 300)).size(), 1);

    Cards empty(0);
    EXPECT_TRUE(empty.layout->layoutAttributes().isEmpty());
    EXPECT_TRUE(empty.layout->attributesInRect(QRectF(-100, -100, 1000, 1000)).isEmpty());
    // No cards must also mean no gaps, or the width would come out as -12.
    EXPECT_EQ(empty.view->contentSize().width(), 0);
}

TEST(CardPagingLayout, ResizingAndReloadingPrepareAgain)
{
    Cards cards(3);
    cards.view->resize(500, 400);
    cards.view->layoutIfNeeded();
    EXPECT_EQ(cards.layout->itemSize(), QSizeF(456, 380));
    // The card is now 500 - 44 = 456 wide: the first centre is 228 and the step 456 + 12 = 468.
    EXPECT_EQ(centresX(*cards.layout), (QList<double>{228, 696, 1164}));

    cards.items.sizes.append(QSizeF());
    // The view has to ask its data source again before the added item counts.
    cards.view->reloadData();
    cards.view->layoutIfNeeded();
    EXPECT_EQ(cards.layout->itemCount(), 4);
    EXPECT_EQ(cards.layout->layoutAttributes().size(), 4);

    cards.layout->setInteritemSpace(20);
    cards.layout->setContentInsets(QMarginsF(30, 0, 30, 0));
    cards.view->invalidateLayout();
    cards.view->layoutIfNeeded();
    // This comes to 440, which leaves 30 on either side of the card.
    EXPECT_EQ(cards.layout->itemSize(), QSizeF(500 - 40 - 20, 400));
    EXPECT_EQ(cards.view->contentInset(), QMarginsF(30, 0, 30, 0));
}
