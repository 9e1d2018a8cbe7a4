/*
 * Runs the screen the pickers share: it builds the header, tab strip and grid, and turns their
 * callbacks into filter changes. A chosen tab or new search text is written into the filter the
 * subclass supplies; refilter() then has the subclass rebuild its list through applyFilter() and
 * reloads the grid. A heart takes another path, through toggleFavouriteAt(), and rebuilds nothing
 * here. While filterParameters() gives null, tab and search changes leave the list alone and
 * hearts are not passed on.
 */
#include "features/blocks/pickers/ModelStyleSelectionBaseViewController.h"

#include "features/blocks/pickers/ModelStyleItemCollectionViewCell.h"
#include "features/blocks/pickers/ModelStyleSelectionTabItem.h"
#include "platform/kit/base/Appearance.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/layers/LayerHost.h"
#include "ui/controls/ControlStyle.h"
#include "ui/controls/SearchExpandableComponentView.h"
#include "ui/layout/AlignedCollectionViewFlowLayout.h"
#include "ui/style/UIColor.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"
#include "ui/views/EmptyItemsCollectionBackgroundView.h"
#include "ui/views/TabbedHorizontalCollectionView.h"

#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

ModelStyleSelectionBaseViewController::ModelStyleSelectionBaseViewController()
    : ViewController(QStringLiteral("ModelStyleSelectionBaseViewController"))
{
}

ModelStyleSelectionBaseViewController::~ModelStyleSelectionBaseViewController() = default;

void ModelStyleSelectionBaseViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(QStringLiteral("modelStyleSelectionView"));
    LayerHost::of(root).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));

    m_searchExpandableView = new SearchExpandableComponentView(root);
    m_searchExpandableView->setObjectName(QStringLiteral("searchExpandableView"));
    m_tabsCollectionComponentView = new TabbedHorizontalCollectionView(root);
    m_tabsCollectionComponentView->setObjectName(QStringLiteral("tabsCollectionComponentView"));
    m_tabsCollectionComponentView->setFixedHeight(TabbedHorizontalCollectionView::kStripHeight);

    // Left-aligned, so a short last row does not spread across the sheet.
    auto layout = std::make_unique<AlignedCollectionViewFlowLayout>(HorizontalAlignment::left, VerticalAlignment::top);
    layout->setMinimumLineSpacing(0);
    // Each cell takes about a third of the width, so any spacing here would push the third card
    // onto the next line. The visible gaps come from the inset inside each cell.
    layout->setMinimumInteritemSpacing(0);
    m_itemsCollectionView = new EmptyBackgroundConfigurableCollectionView(std::move(layout), root);
    m_itemsCollectionView->setObjectName(QStringLiteral("itemsCollectionView"));
    m_itemsCollectionView->setBackgroundColor(UIColor::orNeutral(UIColor::surface()));

    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(4);
    column->addWidget(m_searchExpandableView);
    column->addWidget(m_tabsCollectionComponentView);
    column->addWidget(m_itemsCollectionView, 1);
    setView(root);
}

void ModelStyleSelectionBaseViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // loadView() has created the views by now, so an override of setupViews() can rely on them.
    setupViews();
}

void ModelStyleSelectionBaseViewController::setupViews()
{
    m_searchExpandableView->setDelegate(this);

    m_tabsCollectionComponentView->setDelegate(this);
    QList<TabbedHorizontalCollectionView::Tab> tabs;
    for (GeneralModelStyleSelectionTab tab : allCases<GeneralModelStyleSelectionTab>())
        tabs << std::make_shared<ModelStyleSelectionTabItem>(tab);
    m_tabsCollectionComponentView->setDataSource(tabs);
    // Index 1 is "Popular" in the order all, popular, favourites. It has to agree with the default
    // of FilterItemsParameters::activeTab, or the strip would mark one tab while the grid shows
    // another.
    m_tabsCollectionComponentView->setSelectedDataIndex(1);
    m_tabsCollectionComponentView->tabsCollectionView()->reloadData();

    auto* empty = new EmptyItemsCollectionBackgroundView;
    empty->configure(std::nullopt, QStringLiteral("Nothing Here"), std::nullopt);
    setEmptyStateView(empty);

    // Cells first: setting the data source already lays the cells out.
    m_itemsCollectionView->registerCell<ModelStyleItemCollectionViewCell>(ModelStyleItemCollectionViewCell::reuseIdentifier);
    m_itemsCollectionView->setDelegate(this);
    m_itemsCollectionView->setDataSource(this);
    m_itemsCollectionView->reloadData();
}

void ModelStyleSelectionBaseViewController::setEmptyStateView(EmptyItemsCollectionBackgroundView* view)
{
    m_itemsCollectionView->setCustomEmptyBackgroundView(view);
    m_itemsCollectionView->setBackgroundView(view);
}

void ModelStyleSelectionBaseViewController::tabDidChange(GeneralModelStyleSelectionTab tab)
{
    // The empty state does not depend on the filter, so it follows the tab even before the picker
    // is set up. With a filter, refilter() below reloads the grid a second time, now with the new
    // list.
    setEmptyStateView(makeEmptyStateView(tab));
    m_itemsCollectionView->reloadData();
    if (FilterItemsParameters* filter = filterParameters()) {
        filter->activeTab = tab;
        refilter();
    }
}

void ModelStyleSelectionBaseViewController::searchTextDidChange(const QString& text)
{
    // The tab's empty state stays as it is under a search.
    if (FilterItemsParameters* filter = filterParameters()) {
        // Kept as typed, because apply() does the trimming: a text of blanks alone still refilters
        // and gives back the tab's whole list.
        filter->queryString = text;
        refilter();
    }
}

void ModelStyleSelectionBaseViewController::refilter()
{
    // The list is rebuilt before the reload, which asks for the count and the cells anew. The null
    // check lets a picker refilter before its view is loaded.
    applyFilter();
    if (m_itemsCollectionView) m_itemsCollectionView->reloadData();
}

void ModelStyleSelectionBaseViewController::didToggleFavourite(ModelStyleItemCollectionViewCell* cell, bool isFavourite)
{
    const auto path = m_itemsCollectionView->indexPathForCell(cell);
    // The row is looked up at the time of the tap because cells are reused. It still matches the
    // shown list, as a heart does not refilter: after row 0 is cleared on "Favourites", the second
    // card is still row 1.
    if (!path || !filterParameters()) return;
    // The card flipped its own heart before calling here, so only a refused write needs the row
    // configured again.
    if (!toggleFavouriteAt(path->item, isFavourite)) m_itemsCollectionView->reloadItems({*path});
}

EmptyItemsCollectionBackgroundView* ModelStyleSelectionBaseViewController::makeEmptyStateView(GeneralModelStyleSelectionTab tab) const
{
    auto* view = new EmptyItemsCollectionBackgroundView;
    if (tab == GeneralModelStyleSelectionTab::favourites) {
        // Tinted for the appearance the grid has at this moment. Each tab change makes a new view,
        // so a later visit picks up a changed appearance.
        const Image heart = ControlStyle::tintedAsset(QStringLiteral("heartSelectedWhite"), UIColor::surfaceContainerHigh(),
                                                      Appearance::styleOf(m_itemsCollectionView));
        // A heart image that could not be made is passed as no image, not as an empty one.
        view->configure(heart.isNull() ? std::optional<Image>() : std::optional<Image>(heart),
                        QStringLiteral("Nothing in Favourites"),
                        QStringLiteral("Tap heart icon to add styles in favourites."));
    } else {
        view->configure(std::nullopt, QStringLiteral("Nothing Here"), std::nullopt);
    }
    return view;
}

void ModelStyleSelectionBaseViewController::searchExpandableViewDidTapClose(SearchExpandableComponentView*)
{
    dismiss(true);
}

bool ModelStyleSelectionBaseViewController::handleBackKey()
{
    // The header is null until the view is loaded; the key then goes straight to the base class.
    if (m_searchExpandableView && m_searchExpandableView->handleBackKey()) return true;
    return ViewController::handleBackKey();
}

void ModelStyleSelectionBaseViewController::searchExpandableView(SearchExpandableComponentView*, const QString& text)
{
    searchTextDidChange(text);
}

void ModelStyleSelectionBaseViewController::didSelectTab(std::shared_ptr<const TabbedHorizontalCollectionDataSource> tab)
{
    // The strip hands back its general tab type. The cast recovers the item made in setupViews(),
    // which carries the enum value; a tab of another type is ignored.
    if (auto item = std::dynamic_pointer_cast<const ModelStyleSelectionTabItem>(tab)) tabDidChange(item->tab);
}

// The base has no items of its own, so the grid stays empty until a picker overrides this with its
// count.
int ModelStyleSelectionBaseViewController::numberOfItems(CollectionView&, int) { return 0; }

CollectionViewCell* ModelStyleSelectionBaseViewController::cellForItem(CollectionView& view, const IndexPath& path)
{
    // The card comes back unconfigured and may still show its previous item, so a picker has to
    // call configure() on it.
    return view.dequeueReusableCell(ModelStyleItemCollectionViewCell::reuseIdentifier, path);
}

std::optional<QSizeF> ModelStyleSelectionBaseViewController::sizeForItem(CollectionView& view, const IndexPath&)
{
    // A hair under a third, so rounding never pushes the third card onto the next line.
    const double side = std::floor(view.bounds().width() / 3.0 * 1000.0) / 1000.0;
    // At a width of 1000 the side is 333.333 and three cards take 999.999. Rounded up to 333.334
    // they would need 1000.002 and wrap.
    return QSizeF(side, side);
}

// In these three accessors view() runs first and loads the view if needed, so the pointer read
// after the comma has been set by loadView().
SearchExpandableComponentView* ModelStyleSelectionBaseViewController::searchExpandableView() { return view(), m_searchExpandableView.data(); }
TabbedHorizontalCollectionView* ModelStyleSelectionBaseViewController::tabsCollectionComponentView() { return view(), m_tabsCollectionComponentView.data(); }
EmptyBackgroundConfigurableCollectionView* ModelStyleSelectionBaseViewController::itemsCollectionView() { return view(), m_itemsCollectionView.data(); }

} // namespace ornivel
