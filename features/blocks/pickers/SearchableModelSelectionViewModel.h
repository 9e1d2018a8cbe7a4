/*
 * Fits the generic catalogue view model to models by fixing its item type and its three favourite
 * use cases. The accessors show the base's data under model names, and the virtual methods are the
 * points where loading, filtering and toggling can be replaced.
 */
#pragma once

#include "data/records/Model.h"
#include "data/storage/GetFavouriteModelsUseCase.h"
#include "data/storage/RemoveFavouriteModelUseCase.h"
#include "data/storage/SaveFavouriteModelUseCase.h"
#include "features/blocks/pickers/CatalogueSelectionViewModel.h"

namespace ornivel {

// The model picker's state: the feature's models, its favourite models (newest first), the
// filter, the shown list, and whether the host has a reference image.
class SearchableModelSelectionViewModel
    : public CatalogueSelectionViewModel<Model, GetFavouriteModelsUseCase, SaveFavouriteModelUseCase, RemoveFavouriteModelUseCase> {
public:
    SearchableModelSelectionViewModel(FeatureType featureType, bool isUnclipImageSelected, std::optional<Model> selectedModel,
                                      std::shared_ptr<GetFavouriteModelsUseCase> getFavouriteModelsUseCase,
                                      std::shared_ptr<SaveFavouriteModelUseCase> saveFavouriteModelUseCase,
                                      std::shared_ptr<RemoveFavouriteModelUseCase> removeFavoriteModelUseCase);

    // These accessors return references to the base's data, not copies, so read an element afresh
    // after filtering or toggling instead of holding on to it.
    const QList<Model>& originalModelsData() const { return originalData; }
    const QList<Model>& displayedModelsData() const { return displayedData; }
    const QList<Model>& favouriteModels() const { return favouriteData; }
    const std::optional<Model>& selectedModel() const { return selectedItem; }
    // Fixed for the life of the object: when the host gains or loses its image, a new view model
    // is needed, which the picker's setup creates.
    const bool isUnclipImageSelected;

    // The constructor calls the loaders and applyFilter while the object is still of this class,
    // so a subclass's overrides take effect only in later calls.
    virtual void loadTTIModels();
    virtual void loadIRModels();
    virtual void loadFavouriteModels();
    virtual void applyFilter();
    virtual bool toggleFavourite(qsizetype index, bool isFavourite);
};

} // namespace ornivel
