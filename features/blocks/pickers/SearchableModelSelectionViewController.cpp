/*
 * Runs the model picker on top of a view model created in setup; until then the list is empty and
 * the filter and favourite hooks have nothing to act on. Cells are filled from the displayed list,
 * and a tap enters handleSelection, which either delivers the model or parks it and presents a
 * confirmation sheet. Both deliveries dismiss the picker first and speak to the delegate from the
 * completion callback.
 */
#include "features/blocks/pickers/SearchableModelSelectionViewController.h"

#include "data/storage/GetFavouriteModelsUseCase.h"
#include "data/storage/RemoveFavouriteModelUseCase.h"
#include "data/storage/SaveFavouriteModelUseCase.h"
#include "features/blocks/controls/UnclipModelUpdateViewController.h"
#include "features/blocks/pickers/ModelStyleItemCollectionViewCell.h"
#include "features/blocks/pickers/ModelStylePickerSheet.h"
#include "features/blocks/pickers/SearchableModelSelectionViewModel.h"
#include "platform/kit/views/Label.h"
#include "ui/controls/SearchExpandableComponentView.h"
#include "ui/views/EmptyBackgroundConfigurableCollectionView.h"

namespace ornivel {

SearchableModelSelectionViewController::SearchableModelSelectionViewController() = default;
SearchableModelSelectionViewController::~SearchableModelSelectionViewController() = default;

std::shared_ptr<SearchableModelSelectionViewController> SearchableModelSelectionViewController::instantiate(
    FeatureType featureType, std::optional<Model> selectedModel, bool isUnclipImageSelected, ModelSelectionDelegate* delegate)
{
    auto picker = std::make_shared<SearchableModelSelectionViewController>();
    picker->setup(featureType, std::move(selectedModel), isUnclipImageSelected, delegate);
    return picker;
}

void SearchableModelSelectionViewController::setup(FeatureType featureType, std::optional<Model> selectedModel,
                                                   bool isUnclipImageSelected, ModelSelectionDelegate* delegate)
{
    // A repeated call replaces the whole view model, and the earlier filter settings go with it.
    viewModel = std::make_shared<SearchableModelSelectionViewModel>(
        featureType, isUnclipImageSelected, std::move(selectedModel), ModelStylePickerSheet::resolve<GetFavouriteModelsUseCase>(),
        ModelStylePickerSheet::resolve<SaveFavouriteModelUseCase>(), ModelStylePickerSheet::resolve<RemoveFavouriteModelUseCase>());
    this->delegate.reset(delegate);
    ModelStylePickerSheet::apply(*this, SheetDetent::large());
    // If the views were loaded before setup ran, the list has already been filled without this
    // view model and must be read again.
    if (isViewLoaded()) itemsCollectionView()->reloadData();
}

void SearchableModelSelectionViewController::setupViews()
{
    ModelStyleSelectionBaseViewController::setupViews();
    // Set after the base's own setup, so that the base cannot overwrite the title.
    searchExpandableView()->titleLabel()->setText(QStringLiteral("Select Model"));
    // The choices read as a group named as the sheet is.
    itemsCollectionView()->setAccessibleName(searchExpandableView()->titleLabel()->text());
}

int SearchableModelSelectionViewController::numberOfItems(CollectionView&, int)
{
    // A view loaded before setup shows an empty list rather than reading a null view model.
    return viewModel ? int(viewModel->displayedModelsData().size()) : 0;
}

CollectionViewCell* SearchableModelSelectionViewController::cellForItem(CollectionView& view, const IndexPath& path)
{
    auto* cell = view.dequeueReusableCell<ModelStyleItemCollectionViewCell>(ModelStyleItemCollectionViewCell::reuseIdentifier, path);
    if (!cell) return nullptr;
    // Cells are recycled, so the delegate is set on each pass and not only when a cell is first
    // made.
    cell->delegate.reset(this);
    if (viewModel) configureCell(cell, path.item);
    return cell;
}

// Needs a view model: it is read without a check, and cellForItem tests for one before calling. A
// row out of range leaves the cell as it was.
void SearchableModelSelectionViewController::configureCell(ModelStyleItemCollectionViewCell* cell, qsizetype row)
{
    if (row < 0 || row >= viewModel->displayedModelsData().size()) return;
    const Model& model = viewModel->displayedModelsData().at(row);
    const bool selected = viewModel->isSelected(model);
    cell->configure(model.thumb.value_or(QString()), model.name.value_or(QString()), selected, viewModel->isFavourite(model));
}

void SearchableModelSelectionViewController::didSelectItem(CollectionView&, const IndexPath& path)
{
    handleSelection(path.item);
}

void SearchableModelSelectionViewController::handleSelection(qsizetype row)
{
    if (!viewModel || row < 0 || row >= viewModel->displayedModelsData().size()) return;
    const Model model = viewModel->displayedModelsData().at(row);
    // Without a reference image, any model passes. With one, a model whose isUnclipEnabled is true
    // or missing still passes, and only an explicit false leads to the confirmation sheet.
    if (!viewModel->isUnclipImageSelected || model.isUnclipEnabled.value_or(true)) {
        deliverSelection(model);
        return;
    }
    // Stored before the sheet is presented because didConfirmModelUpdate takes no argument and
    // reads the choice from here. The value is not cleared after use; the next such pick
    // overwrites it.
    selectionModelHolderForUnclipRemovalConfirmation = model;
    presentUnclipModelUpdate();
}

void SearchableModelSelectionViewController::deliverSelection(const Model& model)
{
    // The weak delegate and the model are captured by value, so the callback uses nothing of this
    // picker, and a delegate that has gone by the end of the dismissal is skipped.
    dismiss(true, [delegate = delegate, model] {
        if (delegate) delegate->didSelectModel(model);
    });
}

// The image goes before the model is reported, so the delegate does not receive a model that
// cannot use the image while still holding it.
void SearchableModelSelectionViewController::deliverSelectionRemovingUnclipImage(const Model& model)
{
    dismiss(true, [delegate = delegate, model] {
        if (!delegate) return;
        delegate->removeUnclipImage();
        // Tested again because removeUnclipImage runs the host's code, during which the delegate
        // may go away.
        if (delegate) delegate->didSelectModel(model);
    });
}

void SearchableModelSelectionViewController::presentUnclipModelUpdate()
{
    auto sheet = std::make_shared<UnclipModelUpdateViewController>();
    // The user's confirmation comes back to this object as didConfirmModelUpdate.
    sheet->setDelegate(this);
    ModelStylePickerSheet::apply(*sheet, SheetDetent::medium());
    present(sheet, true);
}

void SearchableModelSelectionViewController::didConfirmModelUpdate()
{
    // An empty holder means that no pick is waiting, and the call does nothing.
    if (selectionModelHolderForUnclipRemovalConfirmation)
        deliverSelectionRemovingUnclipImage(*selectionModelHolderForUnclipRemovalConfirmation);
}

// The pointer leads into the view model and lasts only as long as that object does, so fetch it
// again after setup. It is null before setup.
FilterItemsParameters* SearchableModelSelectionViewController::filterParameters()
{
    return viewModel ? &viewModel->filterItemsParameters : nullptr;
}

void SearchableModelSelectionViewController::applyFilter()
{
    if (viewModel) viewModel->applyFilter();
}

bool SearchableModelSelectionViewController::toggleFavouriteAt(int row, bool isFavourite)
{
    return viewModel && viewModel->toggleFavourite(row, isFavourite);
}

} // namespace ornivel
