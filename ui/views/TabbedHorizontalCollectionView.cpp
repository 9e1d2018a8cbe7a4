/*
 * Shows the owner's tabs through a horizontal collection for which this view is both data source
 * and delegate. The collection asks for counts, sizes and cells, which are answered from the tab
 * list and the selected index; a tap comes back through didSelectItem() to selectTab(). Setting
 * tabs or selection only stores them, so the collection must be reloaded before the change shows.
 */
#include "ui/views/TabbedHorizontalCollectionView.h"

#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/lists/FlowLayout.h"
#include "ui/views/TabbedCollectionViewCell.h"

#include <QFontMetricsF>
#include <QVBoxLayout>

namespace ornivel {

namespace {

std::unique_ptr<FlowLayout> stripLayout()
{
    auto layout = std::make_unique<FlowLayout>(CollectionLayout::ScrollDirection::Horizontal);
    // The cells carry their own gap (the separator's room), so they sit edge to edge.
    layout->setMinimumLineSpacing(0);
    layout->setMinimumInteritemSpacing(0);
    layout->setSectionInset(QMarginsF(TabbedHorizontalCollectionView::kEdgeInset, 0, TabbedHorizontalCollectionView::kEdgeInset, 0));
    return layout;
}

} // namespace

TabbedHorizontalCollectionView::TabbedHorizontalCollectionView(QWidget* parent)
    : QWidget(parent), m_collection(new CollectionView(stripLayout(), this))
{
    m_collection->setObjectName(QStringLiteral("tabsCollectionView"));
    m_collection->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_collection->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_collection->setFrameShape(QFrame::NoFrame);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_collection);
    setFixedHeight(kStripHeight);
    setupCollectionView();
}

TabbedHorizontalCollectionView::~TabbedHorizontalCollectionView() = default;

void TabbedHorizontalCollectionView::setupCollectionView()
{
    // This view listens to the collection here; the strip's own delegate is separate and is told
    // from selectTab().
    m_collection->setDelegate(this);
    m_collection->setDataSource(this);
    m_collection->registerCell<TabbedCollectionViewCell>(TabbedCollectionViewCell::kReuseIdentifier);
}

QSizeF TabbedHorizontalCollectionView::tabSize(const QString& title)
{
    // Measured in the same font the cell gives its label, so the title fits exactly: an advance of
    // 60 gives a tab 60 + 49 = 109 wide and 40 high.
    const double width = QFontMetricsF(TabbedCollectionViewCell::titleFont()).horizontalAdvance(title);
    return QSizeF(width + TabbedCollectionViewCell::kExtraWidth, TabbedCollectionViewCell::kHeight);
}

int TabbedHorizontalCollectionView::numberOfItems(CollectionView&, int)
{
    return int(m_tabs.size());
}

CollectionViewCell* TabbedHorizontalCollectionView::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<TabbedCollectionViewCell>(TabbedCollectionViewCell::kReuseIdentifier, path);
    // The owner may have set a shorter list without reloading yet, so a row can be past the end;
    // the cell is then returned without being configured.
    if (!cell || path.item < 0 || path.item >= m_tabs.size()) return cell;
    const Tab& tab = m_tabs[path.item];
    // With no selection the comparison is false for every row, so no tab is drawn selected.
    cell->configure(tab->title(), m_selected == path.item, tab->showsTrailingSeparator());
    return cell;
}

std::optional<QSizeF> TabbedHorizontalCollectionView::sizeForItem(CollectionView&, const IndexPath& path)
{
    if (path.item < 0 || path.item >= m_tabs.size()) return std::nullopt;
    return tabSize(m_tabs[path.item]->title());
}

void TabbedHorizontalCollectionView::didSelectItem(CollectionView&, const IndexPath& path)
{
    selectTab(path.item);
}

void TabbedHorizontalCollectionView::selectTab(int row)
{
    // A row outside the list changes nothing and the delegate isn't told.
    if (row < 0 || row >= m_tabs.size()) return;
    // Set before the reload, since cellForItem() reads it to decide which tab to draw selected.
    m_selected = row;
    m_collection->reloadData();
    // Held here, so the tab outlives a delegate that replaces the tabs.
    const Tab tab = m_tabs[row];
    if (auto* d = m_delegate.get()) d->didSelectTab(tab);
}

} // namespace ornivel
