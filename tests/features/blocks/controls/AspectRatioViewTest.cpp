/*
 * Checks the strip of aspect ratios: which entries of the remote list become cells, how their
 * shapes are sized, and how choosing, pinning and scrolling behave. The tests on the strip call
 * fetch() to load a list into the home state and then show() to build the strip from it; cell()
 * finds the cell of a row. Rows count the entries that were kept, so they do not match the ids in
 * the list. The shape test needs no window and calls the size function directly.
 */
#include "features/blocks/controls/AspectRatioCell.h"
#include "features/blocks/controls/AspectRatioView.h"
#include "features/blocks/controls/SettingHeaderView.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/Label.h"
#include "tests/features/blocks/controls/ControlsFixture.h"

#include <QAbstractScrollArea>
#include <QAccessible>

using namespace ornivel;
using namespace ornivel::test;

namespace {

// Ratios and pins go to separate lists, so a pin cannot disturb a check on the last ratio.
struct RecordingAspectHost : QObject, aspectViewDelegate {
    void aspectRatioDidChange(const QString& ratio) override { ratios << ratio; }
    void aspectRatioPinDidChange(bool pinned) override { pins << pinned; }
    QStringList ratios;
    QList<bool> pins;
};

// Ids 4 and 6 have a side of 0 and -2 and drop out, which leaves eight rows: 0 to 2 are ids 1 to
// 3, row 3 is id 5, the one without ratio text, and rows 4 to 7 are ids 7 to 10. Together they are
// wider than the test window, which the scrolling tests rely on.
const QByteArray kRatios = R"({"text_to_image_aspect_ratios": [
    {"id": 1, "ratio": "1:1", "width": 512, "height": 512},
    {"id": 2, "ratio": "16:9", "width": 16, "height": 9},
    {"id": 3, "ratio": "9:16", "width": 9, "height": 16},
    {"id": 4, "ratio": "0:1", "width": 0, "height": 512},
    {"id": 5, "width": 512},
    {"id": 6, "ratio": "-1:2", "width": 512, "height": -2},
    {"id": 7, "ratio": "4:3", "width": 4, "height": 3},
    {"id": 8, "ratio": "3:4", "width": 3, "height": 4},
    {"id": 9, "ratio": "3:2", "width": 3, "height": 2},
    {"id": 10, "ratio": "2:3", "width": 2, "height": 3}]})";

class AspectRatioViewTest : public ControlsFixture {
protected:
    // Call fetch() first, so that the list is already in the home state when the strip is built.
    void show()
    {
        scope = std::make_unique<KitScope>();
        scope->show(std::make_shared<ControlsScreen>([&](QWidget* root, QVBoxLayout* column) {
            strip = new AspectRatioView(root);
            strip->setHomeViewModel(home);
            strip->setDelegate(&host);
            column->addWidget(strip);
        }));
        // Cells are made during layout; forcing it here lets cell() find them at once.
        strip->aspectCollectionView()->layoutIfNeeded();
    }

    // Null when the row has no cell at the moment, as can happen to rows scrolled out of view.
    AspectRatioCell* cell(int row) const
    {
        return qobject_cast<AspectRatioCell*>(strip->aspectCollectionView()->cellForItem(IndexPath{0, row}));
    }

    std::unique_ptr<KitScope> scope;
    // Owned by the widgets of the screen in scope, so it is valid only as long as that screen is.
    AspectRatioView* strip = nullptr;
    RecordingAspectHost host;
};

} // namespace

// The sides are scaled by 10 divided by the shorter one: 16 by 9 becomes 17.78 by 10. With only a
// width of 1024 the height counts as 512, which gives 20 by 10.
TEST(AspectRatioCellShape, ShorterSideIsTenAndMissingSidesCount512)
{
    const struct {
        std::optional<qint64> width, height;
        QSizeF size;
    } cases[] = {
        {16, 9, {10.0 * 16 / 9, 10}},
        {9, 16, {10, 10.0 * 16 / 9}},
        {512, 512, {10, 10}},
        {std::nullopt, std::nullopt, {10, 10}},
        {1024, std::nullopt, {20, 10}},
        {std::nullopt, 1024, {10, 20}},
    };
    for (const auto& c : cases) {
        const QSizeF size = AspectRatioCell::shapeSize(AspectRatioData{1, "r", c.width, c.height});
        EXPECT_NEAR(size.width(), c.size.width(), 0.01);
        EXPECT_NEAR(size.height(), c.size.height(), 0.01);
    }
}

TEST_F(AspectRatioViewTest, CellsFollowTheRemoteListAndChoosingReportsTheRatio)
{
    fetch(kRatios);
    show();
    // Entries with a side of zero or less are left out; one without ratio text stays.
    const QList<AspectRatioData> entries = strip->entries();
    QList<qint64> ids;
    // An entry without an id would show up as -1 and fail the comparison instead of going
    // unnoticed.
    for (const AspectRatioData& entry : entries) ids << entry.id.value_or(-1);
    EXPECT_EQ(ids, (QList<qint64>{1, 2, 3, 5, 7, 8, 9, 10}));

    ASSERT_TRUE(cell(1));
    EXPECT_EQ(cell(1)->aspectName()->text(), "16:9");
    // The 17.78 of a 16:9 shape becomes 18 whole pixels.
    EXPECT_EQ(cell(1)->aspectView()->size(), QSize(18, 10));
    EXPECT_EQ(cell(2)->aspectView()->size(), QSize(10, 18));
    EXPECT_TRUE(cell(0)->isShowingSelected());
    EXPECT_FALSE(cell(1)->isShowingSelected());

    // isUpdated: the chosen ratio differs from "1:1"; an entry without ratio reports "1:1" yet counts as changed.
    const struct {
        int row;
        QString reported;
        bool updated;
    } choices[] = {{1, "16:9", true}, {0, "1:1", false}, {3, "1:1", true}, {2, "9:16", true}};
    // Row 0 is chosen from the start, and pressing the chosen row reports nothing, so the list
    // begins with row 1 and returns to 0 afterwards.
    for (const auto& c : choices) {
        ASSERT_TRUE(KitDriver::tapItem(strip->aspectCollectionView(), IndexPath{0, c.row}));
        EXPECT_EQ(host.ratios.last(), c.reported) << c.row;
        EXPECT_EQ(strip->isUpdated(), c.updated) << c.row;
        EXPECT_EQ(strip->selectedIndex, c.row);
        ASSERT_TRUE(cell(c.row));
        EXPECT_TRUE(cell(c.row)->isShowingSelected()) << c.row;
        // A screen reader hears one choice among several, the one drawn as chosen.
        for (CollectionViewCell* visible : strip->aspectCollectionView()->visibleCells()) {
            QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(visible);
            EXPECT_EQ(iface->role(), QAccessible::RadioButton);
            EXPECT_EQ(iface->state().checked, visible == cell(c.row)) << c.row;
        }
    }
    shoot(scope.operator*(), "tti_aspect_ratios");

    // A selection beyond the list highlights nothing.
    strip->selectedIndex = 40;
    strip->reload();
    strip->aspectCollectionView()->layoutIfNeeded();
    for (CollectionViewCell* visible : strip->aspectCollectionView()->visibleCells())
        EXPECT_FALSE(qobject_cast<AspectRatioCell*>(visible)->isShowingSelected());

    strip->header()->pinAction();
    EXPECT_EQ(host.pins, QList<bool>{true});
}

// Pressed again, by a click, a key or a screen reader, the chosen ratio stays as it is: nothing is
// reported, and the cell pressed still stands for it, read as chosen.
TEST_F(AspectRatioViewTest, TheChosenRatioPressedAgainChangesNothing)
{
    fetch(kRatios);
    show();
    AspectRatioCell* chosen = cell(0);
    ASSERT_TRUE(chosen && chosen->isShowingSelected());
    ASSERT_TRUE(KitDriver::tapItem(strip->aspectCollectionView(), IndexPath{0, 0}));
    QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(chosen);
    ASSERT_TRUE(reader && reader->actionInterface());
    // The second press goes through the accessibility action instead of the mouse. The list of
    // ratios is not cleared in between, so the check below covers both presses.
    reader->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    strip->aspectCollectionView()->layoutIfNeeded();
    EXPECT_TRUE(host.ratios.isEmpty()) << host.ratios.join(u',').toStdString();
    // Compares pointers: the row must still be shown by the very same cell object.
    EXPECT_EQ(cell(0), chosen);
    EXPECT_EQ(chosen->aspectName()->text(), QStringLiteral("1:1"));
    EXPECT_TRUE(QAccessible::queryAccessibleInterface(chosen)->state().checked);
}

TEST_F(AspectRatioViewTest, APartlyHiddenCellIsScrolledIntoTheMiddle)
{
    fetch(kRatios);
    show();
    CollectionView* collection = strip->aspectCollectionView();
    const QPointF before = collection->contentOffset();
    ASSERT_TRUE(KitDriver::tapItem(collection, IndexPath{0, 1}));
    EXPECT_EQ(collection->contentOffset(), before) << "a fully visible cell does not move the strip";

    // The last cell on screen, cut at the right edge.
    int cut = -1;
    // Eight rows are what kRatios leaves after filtering.
    for (int row = 0; row < 8; ++row) {
        AspectRatioCell* c = cell(row);
        // Both rectangles are taken in global coordinates so that they can be intersected. Two
        // pixels of slack keep rounding from counting as a cut: a cell 60 wide with 59 showing is
        // whole, with 40 showing it is cut.
        const QRect shown(collection->viewport()->mapToGlobal(QPoint(0, 0)), collection->viewport()->size());
        if (c && c->isVisible() && QRect(c->mapToGlobal(QPoint(0, 0)), c->size()).intersected(shown).width() < c->width() - 2) {
            cut = row;
            break;
        }
    }
    ASSERT_GE(cut, 0) << "the window is narrower than the strip";
    ASSERT_TRUE(KitDriver::tapItem(collection, IndexPath{0, cut}));
    // Every poll calls advance(1) before it looks, which gives the scroll several steps to get
    // going. A move to the right is enough; the final offset is not measured.
    ASSERT_TRUE(runUntil([&] {
        scope->advance(1);
        return collection->contentOffset().x() > before.x();
    }));
}

TEST_F(AspectRatioViewTest, ARatioChosenElsewhereIsBroughtIntoView)
{
    fetch(kRatios);
    show();
    CollectionView* collection = strip->aspectCollectionView();
    // Uses the frame from the layout, not the cell, so it also works for rows that have no cell at
    // the moment.
    auto wholeInView = [&](int row) {
        const QRectF frame = collection->layoutAttributesForItem(IndexPath{0, row})->frame;
        return collection->bounds().contains(frame);
    };
    const int last = int(strip->entries().size()) - 1;
    // Without this the checks below would pass on a strip that never scrolls.
    ASSERT_FALSE(wholeInView(last)) << "the window is narrower than the strip";

    // On a strip on show, and on one that gets its place only later (a sheet being made).
    strip->showChosen(last);
    EXPECT_EQ(strip->selectedIndex, last);
    // No waiting here: showChosen() has to have moved the strip by the time it returns.
    EXPECT_TRUE(wholeInView(last));
    strip->showChosen(0);
    EXPECT_TRUE(wholeInView(0));
    // The strip stands at row 0 now, so the last row can only come into view through the call made
    // while it is hidden, once it is shown and laid out again.
    strip->hide();
    strip->showChosen(last);
    strip->show();
    collection->layoutIfNeeded();
    EXPECT_TRUE(wholeInView(last));
}

TEST_F(AspectRatioViewTest, NoListGivesAnEmptyStrip)
{
    // The fetch itself succeeds, as fetch() insists; only the value is text where a list is
    // expected.
    fetch(R"({"text_to_image_aspect_ratios": "not a list"})");
    show();
    EXPECT_TRUE(strip->entries().isEmpty());
    EXPECT_TRUE(strip->aspectCollectionView()->visibleCells().isEmpty());
    // There is no row 0 to choose, so the call must return without a report.
    strip->selectItem(0);
    EXPECT_TRUE(host.ratios.isEmpty());
}
