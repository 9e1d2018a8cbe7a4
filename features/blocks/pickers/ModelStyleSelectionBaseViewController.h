#pragma once

#include "data/records/GeneralModelStyleSelectionTab.h"
#include "features/blocks/pickers/FilterItemsParameters.h"
#include "features/blocks/pickers/ModelStyleItemCollectionViewCellDelegate.h"
#include "platform/kit/lists/CollectionViewDataSource.h"
#include "platform/kit/lists/CollectionViewDelegate.h"
#include "platform/kit/controllers/ViewController.h"
#include "ui/controls/SearchExpandableComponentViewDelegate.h"
#include "ui/views/TabbedHorizontalCollectionViewDelegate.h"

#include <QPointer>

namespace ornivel {

class EmptyBackgroundConfigurableCollectionView;
class EmptyItemsCollectionBackgroundView;
class SearchExpandableComponentView;
class TabbedHorizontalCollectionView;

// The screen both pickers are: a header with close, title and search; the "All", "Popular" and
// "Favourites" tabs (opening on "Popular"); a grid of cards, three to a row, with an empty-state
// view. The pickers give the grid its items, their filter and how a heart is stored; a tab or
// search change refilters the grid, while a heart only stores the favourite: the cards shown stay
// as they are (a cleared heart stays on "Favourites") until the next tab change or search.
class ModelStyleSelectionBaseViewController : public ViewController,
                                              public SearchExpandableComponentViewDelegate,
                                              public TabbedHorizontalCollectionViewDelegate,
                                              public CollectionViewDataSource,
                                              public CollectionViewDelegate,
                                              public ModelStyleItemCollectionViewCellDelegate {
    Q_OBJECT
public:
    ModelStyleSelectionBaseViewController();
    ~ModelStyleSelectionBaseViewController() override;

    SearchExpandableComponentView* searchExpandableView();
    TabbedHorizontalCollectionView* tabsCollectionComponentView();
    EmptyBackgroundConfigurableCollectionView* itemsCollectionView();

    virtual void setupViews();
    virtual void tabDidChange(GeneralModelStyleSelectionTab tab);
    virtual void searchTextDidChange(const QString& text);

    EmptyItemsCollectionBackgroundView* makeEmptyStateView(GeneralModelStyleSelectionTab tab) const;

    // SearchExpandableComponentViewDelegate
    void searchExpandableViewDidTapClose(SearchExpandableComponentView* view) override;
    void searchExpandableView(SearchExpandableComponentView* view, const QString& didChangeSearchText) override;
    // TabbedHorizontalCollectionViewDelegate
    void didSelectTab(std::shared_ptr<const TabbedHorizontalCollectionDataSource> tab) override;
    // The grid
    int numberOfItems(CollectionView&, int section) override;
    CollectionViewCell* cellForItem(CollectionView& view, const IndexPath& path) override;
    void didSelectItem(CollectionView&, const IndexPath&) override {}
    std::optional<QSizeF> sizeForItem(CollectionView& view, const IndexPath&) override;
    // A card's heart: stored through toggleFavouriteAt for the card's row; the grid is not
    // refiltered. A write the store refused puts the card's heart back to what is stored.
    void didToggleFavourite(ModelStyleItemCollectionViewCell* cell, bool isFavourite) override;

    // Escape closes an open search first, the sheet only then.
    bool handleBackKey() override;

protected:
    void loadView() override;
    void viewDidLoad() override;
    // Installs the view as the grid's empty-state and background view.
    void setEmptyStateView(EmptyItemsCollectionBackgroundView* view);
    // The picker's filter and view model; none before the picker is set up.
    virtual FilterItemsParameters* filterParameters() { return nullptr; }
    virtual void applyFilter() {}
    // False when nothing was stored or removed.
    virtual bool toggleFavouriteAt(int, bool) { return false; }
    void refilter();

private:
    QPointer<SearchExpandableComponentView> m_searchExpandableView;
    QPointer<TabbedHorizontalCollectionView> m_tabsCollectionComponentView;
    QPointer<EmptyBackgroundConfigurableCollectionView> m_itemsCollectionView;
};

} // namespace ornivel
