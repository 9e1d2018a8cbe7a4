// The keyboard in a strip of cells: Tab brings a cell cut by the strip's edge into view, and the
// focus stays on the item that Space chose when the choice draws the strip anew.
#include "platform/kit/FlowLayout.h"
#include "platform/kit/FocusRing.h"
#include "platform/kit/ViewController.h"
#include "platform/kit/Window.h"
#include "tests/platform/kit_views/CollectionFixtures.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"

#include <QApplication>

#include <gtest/gtest.h>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Choosing an item draws every cell again, as a strip that highlights the chosen one does.
class ReloadingItems : public NumberItems {
public:
    using NumberItems::NumberItems;
    void didSelectItem(CollectionView& view, const IndexPath& path) override
    {
        chosen = path.item;
        view.reloadData();
    }
    int chosen = -1;
};

} // namespace

TEST(KeyboardCollection, TabShowsACutCellWholeAndSpaceKeepsTheFocusOnTheChosenItem)
{
    KitScope scope;
    auto screen = std::make_shared<ViewController>();
    scope.show(screen);
    scope.activate();
    Window& window = scope.window();

    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    layout->setItemSize(QSizeF(100, 40));
    layout->setMinimumLineSpacing(10);
    auto* strip = new CollectionView(std::move(layout), screen->view());
    ReloadingItems items(8);
    prepare(*strip, items, QSize(390, 40));
    strip->move(0, 100);

    auto focusedItem = [&]() -> int {
        auto* cell = qobject_cast<CollectionViewCell*>(QApplication::focusWidget());
        const auto path = cell ? strip->indexPathForCell(cell) : std::nullopt;
        return path ? path->item : -1;
    };
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    ASSERT_EQ(focusedItem(), 3) << "the fourth cell, which the strip's edge cut";
    QWidget* cell = QApplication::focusWidget();
    const QRect frame(cell->mapTo(strip->viewport(), QPoint(0, 0)), cell->size());
    EXPECT_TRUE(strip->viewport()->rect().contains(frame)) << "scrolled into view whole";

    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Space));
    EXPECT_EQ(items.chosen, 3);
    EXPECT_EQ(focusedItem(), 3) << "the focus stays on the chosen item after the strip is drawn anew";
    EXPECT_EQ(window.focusRing()->target(), QApplication::focusWidget()) << "with its ring";
    ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    EXPECT_EQ(focusedItem(), 4) << "and Tab goes on from there, to an item that was out of sight";
    EXPECT_TRUE(strip->viewport()->rect().contains(QRect(QApplication::focusWidget()->mapTo(strip->viewport(), QPoint(0, 0)),
                                                         QApplication::focusWidget()->size())));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Tab));
    EXPECT_EQ(focusedItem(), 7) << "to the last item";
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(KitDriver::pressKey(&window, Qt::Key_Backtab));
    EXPECT_EQ(focusedItem(), 0) << "and back to the first";
    EXPECT_EQ(strip->contentOffset().x(), 0);
}
