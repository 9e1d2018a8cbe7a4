/*
 * Runs the style picker, where the displayed list yields two kinds of cell: the plain card for id
 * 0 and the picture cell for other styles. setup creates the view model that the data source
 * methods, the selection and the filter hooks rely on. A tap on a valid row goes straight to
 * delivery with no confirmation step, and the delegate hears of it once the picker has been
 * dismissed.
 */
#include "features/blocks/pickers/SearchableStyleSelectionViewController.h"

#include "features/blocks/pickers/ModelStyleItemCollectionViewCell.h"
#include "features/blocks/pickers/ModelStylePickerSheet.h"
#include "features/blocks/pickers/NoStyleCell.h"
#include "features/blocks/pickers/SearchableStyleSelectionViewModel.h"
#include "platform/kit/views/Label.h"
#include "ui/controls/SearchExpandableComponentView.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"

namespace ornivel {

SearchableStyleSelectionViewController::SearchableStyleSelectionViewController() = default;
SearchableStyleSelectionViewController::~SearchableStyleSelectionViewController() = default;

std::shared_ptr<SearchableStyleSelectionViewController> SearchableStyleSelectionViewController::instantiate(
    FeatureType featureType, std::optional<Style> selectedStyle, StyleSelectionDelegate* delegate)
{
    auto picker = std::make_shared<SearchableStyleSelectionViewController>();
    picker->setup(featureType, std::move(selectedStyle), delegate);
    return picker;
}

void SearchableStyleSelectionViewController::setup(FeatureType featureType, std::optional<Style> selectedStyle,
                                                   StyleSelectionDelegate* delegate)
{
    // Built anew on each call, so favourites are loaded again and earlier search settings are not
    // carried over.
    viewModel = std::make_shared<SearchableStyleSelectionViewModel>(
        featureType, std::move(selectedStyle), ModelStylePickerSheet::resolve<GetFavouriteStylesUseCase>(),
        ModelStylePickerSheet::resolve<SaveFavouriteStyleUseCase>(), ModelStylePickerSheet::resolve<RemoveFavouriteStyleUseCase>());
    // The parameter hides the member of the same name, hence the explicit this.
    this->delegate.reset(delegate);
    ModelStylePickerSheet::apply(*this, SheetDetent::large());
    // Before the views are loaded there is nothing to refresh; afterwards the cells on screen
    // still reflect the state before this call.
    if (isViewLoaded()) itemsCollectionView()->reloadData();
}

void SearchableStyleSelectionViewController::setupViews()
{
    // Registered before the base sets the data source, which lays the cells out.
    itemsCollectionView()->registerCell<NoStyleCell>(NoStyleCell::reuseIdentifier);
    ModelStyleSelectionBaseViewController::setupViews();
    searchExpandableView()->titleLabel()->setText(QStringLiteral("Select Style"));
    // The choices read as a group named as the sheet is.
    itemsCollectionView()->setAccessibleName(searchExpandableView()->titleLabel()->text());
}

int SearchableStyleSelectionViewController::numberOfItems(CollectionView&, int)
{
    // The list counts in qsizetype while the data source interface uses int, hence the cast.
    return viewModel ? int(viewModel->displayedStylesData().size()) : 0;
}

CollectionViewCell* SearchableStyleSelectionViewController::cellForItem(CollectionView& view, const IndexPath& path)
{
    // The size test has to precede at(), which requires a valid index. The card is chosen by id
    // and not by position: with ids 7, 0 and 3, the second row gets the plain card. A row past the
    // end falls through to makeStyleCell.
    if (viewModel && path.item < viewModel->displayedStylesData().size() && viewModel->displayedStylesData().at(path.item).id == 0)
        return makeNoStyleCell(view, path);
    return makeStyleCell(view, path);
}

// Call it only with a view model in place, as cellForItem does; the pointer is not checked here.
CollectionViewCell* SearchableStyleSelectionViewController::makeNoStyleCell(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<NoStyleCell>(NoStyleCell::reuseIdentifier, path);
    if (!cell) return nullptr;
    const auto& selected = viewModel->selectedStyle();
    // No selection at all is different from selecting id 0: an empty optional or id 5 leaves the
    // card unframed, and only id 0 frames it. Both branches set the look because a reused cell may
    // still carry the opposite one.
    if (selected && selected->id == 0) cell->showSelected();
    else cell->showUnselected();
    return cell;
}

CollectionViewCell* SearchableStyleSelectionViewController::makeStyleCell(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<ModelStyleItemCollectionViewCell>(ModelStyleItemCollectionViewCell::reuseIdentifier, path);
    if (!cell) return nullptr;
    cell->delegate.reset(this);
    // With no data for the row, the cell is still returned, unconfigured; null is kept for a
    // failed dequeue.
    if (!viewModel || path.item >= viewModel->displayedStylesData().size()) return cell;
    const Style& style = viewModel->displayedStylesData().at(path.item);
    cell->configure(style.style_thumb.value_or(QString()), style.style_name.value_or(QString()), viewModel->isSelected(style),
                    viewModel->isFavourite(style));
    return cell;
}

void SearchableStyleSelectionViewController::didSelectItem(CollectionView&, const IndexPath& path)
{
    handleSelection(path.item);
}

void SearchableStyleSelectionViewController::handleSelection(qsizetype row)
{
    // A row outside the displayed list is ignored and the picker stays open.
    if (!viewModel || row < 0 || row >= viewModel->displayedStylesData().size()) return;
    deliverSelection(viewModel->displayedStylesData().at(row));
}

void SearchableStyleSelectionViewController::deliverSelection(const Style& style)
{
    // The style is copied into the callback because the reference points into the view model's
    // list, which may have changed or gone when the dismissal ends.
    dismiss(true, [delegate = delegate, style] {
        if (delegate) delegate->didSelectStyle(style);
    });
}

FilterItemsParameters* SearchableStyleSelectionViewController::filterParameters()
{
    // Null until setup has run, so the caller has to allow for it.
    return viewModel ? &viewModel->filterItemsParameters : nullptr;
}

void SearchableStyleSelectionViewController::applyFilter()
{
    if (viewModel) viewModel->applyFilter();
}

bool SearchableStyleSelectionViewController::toggleFavouriteAt(int row, bool isFavourite)
{
    // Without a view model the toggle is not attempted and the answer is false; otherwise the view
    // model's own result is passed on.
    return viewModel && viewModel->toggleFavourite(row, isFavourite);
}

} // namespace ornivel
