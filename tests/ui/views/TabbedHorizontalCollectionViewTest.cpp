#include "ui/views/TabbedHorizontalCollectionView.h"

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "tests/support/KitDriver.h"
#include "tests/support/KitScope.h"
#include "tests/support/Screenshots.h"
#include "ui/style/UIColor.h"
#include "ui/views/TabbedCollectionViewCell.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

using namespace ornivel;
using ornivel::test::KitDriver;
using ornivel::test::Screenshots;

namespace {

class TitleTab : public TabbedHorizontalCollectionDataSource {
public:
    TitleTab(QString title, bool separator) : m_title(std::move(title)), m_separator(separator) {}
    QString title() const override { return m_title; }
    bool showsTrailingSeparator() const override { return m_separator; }

private:
    QString m_title;
    bool m_separator;
};

class RecordingTabDelegate : public TabbedHorizontalCollectionViewDelegate {
public:
    void didSelectTab(std::shared_ptr<const TabbedHorizontalCollectionDataSource> tab) override { titles << tab->title(); }
    QStringList titles;
};

// The pickers' three tabs, "All" followed by a separator.
QList<TabbedHorizontalCollectionView::Tab> pickerTabs()
{
    return {std::make_shared<TitleTab>(QStringLiteral("All"), true), std::make_shared<TitleTab>(QStringLiteral("Popular"), false),
            std::make_shared<TitleTab>(QStringLiteral("Favourites"), false)};
}

struct Strip {
    explicit Strip(std::optional<int> selected = std::nullopt) : view(new TabbedHorizontalCollectionView(&host))
    {
        host.setAutoFillBackground(true);
        QPalette palette = host.palette();
        palette.setColor(QPalette::Window, UIColor::surface().value_or(Color(Qt::white)).resolved(&host));
        host.setPalette(palette);
        host.resize(390, TabbedHorizontalCollectionView::kStripHeight + 32);
        view->setGeometry(0, 16, 390, TabbedHorizontalCollectionView::kStripHeight);
        view->setDataSource(pickerTabs());
        view->setSelectedDataIndex(selected);
        host.show();
        view->tabsCollectionView()->reloadData();
        view->tabsCollectionView()->layoutIfNeeded();
    }
    TabbedCollectionViewCell* cell(int row) const
    {
        return qobject_cast<TabbedCollectionViewCell*>(view->tabsCollectionView()->cellForItem(IndexPath{0, row}));
    }
    // Which tabs are drawn selected, read from their colours.
    QList<bool> drawnSelected() const
    {
        QList<bool> out;
        for (int row = 0; row < 3; ++row) {
            const TabbedCollectionViewCell* c = cell(row);
            const Label* title = c->titleLabel();
            // The colour the title is drawn in, as the label paints it.
            const QColor drawn = title->palette().color(title->foregroundRole());
            const Color pill = c->titleLabelContainerView()->layer().backgroundColor();
            const bool selected = pill == UIColor::primary() && drawn == UIColor::onPrimary()->resolved(title);
            const bool unselected = pill == UIColor::surfaceContainerLow() && drawn == UIColor::onSurface()->resolved(title);
            EXPECT_NE(selected, unselected) << row;
            out << selected;
        }
        return out;
    }

    test::KitScope scope;
    QWidget host;
    TabbedHorizontalCollectionView* view;
};

} // namespace

TEST(TabbedHorizontalCollectionView, ATabIsItsTitleInTheSemiBoldFacePlus49)
{
    Strip strip;
    const QFontMetricsF metrics(TabbedCollectionViewCell::titleFont());
    EXPECT_EQ(TabbedCollectionViewCell::titleFont().weight(), QFont::DemiBold);
    EXPECT_EQ(TabbedCollectionViewCell::titleFont().pixelSize(), 16); // points of the phone-shaped window
    const QStringList titles{QStringLiteral("All"), QStringLiteral("Popular"), QStringLiteral("Favourites")};
    double x = TabbedHorizontalCollectionView::kEdgeInset;
    for (int row = 0; row < titles.size(); ++row) {
        const QSizeF expected(metrics.horizontalAdvance(titles[row]) + 49, 40);
        EXPECT_EQ(TabbedHorizontalCollectionView::tabSize(titles[row]), expected) << titles[row].toStdString();
        const QRectF frame = strip.view->tabsCollectionView()->layoutAttributesForItem(IndexPath{0, row})->frame;
        EXPECT_EQ(frame.size(), expected) << titles[row].toStdString();
        EXPECT_DOUBLE_EQ(frame.x(), x) << titles[row].toStdString(); // edge to edge: each cell carries its own gap
        x += expected.width();
        EXPECT_EQ(strip.cell(row)->titleLabel()->text(), titles[row]);
    }
    EXPECT_EQ(TabbedHorizontalCollectionView::tabSize(QString()), QSizeF(49, 40));
}

TEST(TabbedHorizontalCollectionView, TapsMoveTheSelectionAndReachTheDelegate)
{
    Strip strip;
    RecordingTabDelegate delegate;
    strip.view->setDelegate(&delegate);
    EXPECT_EQ(strip.drawnSelected(), (QList<bool>{false, false, false}));

    struct Step {
        int tap;
        QList<bool> drawn;
        QStringList reported;
    };
    const QList<Step> steps = {
        {2, {false, false, true}, {"Favourites"}},
        {2, {false, false, true}, {"Favourites", "Favourites"}}, // the selected tab again still reports
        {0, {true, false, false}, {"Favourites", "Favourites", "All"}},
    };
    for (const Step& s : steps) {
        ASSERT_TRUE(KitDriver::tapItem(strip.view->tabsCollectionView(), IndexPath{0, s.tap})) << KitDriver::failureReason().toStdString();
        strip.view->tabsCollectionView()->layoutIfNeeded();
        EXPECT_EQ(strip.view->selectedDataIndex(), s.tap);
        EXPECT_EQ(strip.drawnSelected(), s.drawn) << s.tap;
        EXPECT_EQ(delegate.titles, s.reported) << s.tap;
    }
}

TEST(TabbedHorizontalCollectionView, WithoutADelegateTheSelectionStillMoves)
{
    Strip strip(1);
    EXPECT_EQ(strip.drawnSelected(), (QList<bool>{false, true, false}));
    strip.view->selectTab(0);
    strip.view->tabsCollectionView()->layoutIfNeeded();
    EXPECT_EQ(strip.view->selectedDataIndex(), 0);
    EXPECT_EQ(strip.drawnSelected(), (QList<bool>{true, false, false}));
    strip.view->selectTab(7); // no such tab
    EXPECT_EQ(strip.view->selectedDataIndex(), 0);
}

TEST(TabbedHorizontalCollectionView, OnlyTabsThatAskShowTheSeparator)
{
    Strip strip(1);
    QList<bool> shown;
    for (int row = 0; row < 3; ++row) shown << !strip.cell(row)->trailingSeparatorLineView()->isHidden();
    EXPECT_EQ(shown, (QList<bool>{true, false, false}));
    // A hidden separator keeps its room, so every pill has the same padding around its title.
    for (int row = 0; row < 3; ++row) {
        const TabbedCollectionViewCell* c = strip.cell(row);
        EXPECT_EQ(c->titleLabelContainerView()->width(), c->width() - (49 - 2 * TabbedCollectionViewCell::kPillPadding)) << row;
    }
}

TEST(TabbedHorizontalCollectionView, Screenshot)
{
    for (UserInterfaceStyle style : {UserInterfaceStyle::Light, UserInterfaceStyle::Dark}) {
        const Screenshots::SystemStyle look(style);
        for (const auto& [name, selected] : {std::pair{"TabbedHorizontalCollectionView", 1}, std::pair{"TabbedHorizontalCollectionView_all", 0}}) {
            Strip strip(selected);
            EXPECT_TRUE(Screenshots::keep(&strip.host, Screenshots::styledName(QString::fromLatin1(name), style), "Favourites"));
        }
    }
}
