/*
 * Fills the model picker's state from the remote configuration. Construction chooses the catalogue
 * by feature, loads the favourites and then filters, so the displayed list is ready when the
 * constructor returns. The remaining methods give model names to the shared operations of the base
 * class.
 */
#include "features/blocks/pickers/SearchableModelSelectionViewModel.h"

#include "data/config/RemoteConfigReaders.h"

namespace ornivel {

SearchableModelSelectionViewModel::SearchableModelSelectionViewModel(
    FeatureType featureType, bool isUnclipImageSelected, std::optional<Model> selectedModel,
    std::shared_ptr<GetFavouriteModelsUseCase> getFavouriteModelsUseCase,
    std::shared_ptr<SaveFavouriteModelUseCase> saveFavouriteModelUseCase,
    std::shared_ptr<RemoveFavouriteModelUseCase> removeFavoriteModelUseCase)
    : CatalogueSelectionViewModel(featureType, std::move(selectedModel), std::move(getFavouriteModelsUseCase),
                                  std::move(saveFavouriteModelUseCase), std::move(removeFavoriteModelUseCase)),
      isUnclipImageSelected(isUnclipImageSelected)
{
    // For a feature other than these two neither loader runs, and no catalogue is set here.
    if (featureType == FeatureType::remix) loadIRModels();
    else if (featureType == FeatureType::textToImage) loadTTIModels();
    loadFavouriteModels();
    // Runs last so that the filter works on the catalogue and favourites just loaded.
    applyFilter();
}

void SearchableModelSelectionViewModel::loadTTIModels() { setCatalogue(RemoteConfigReaders::current().ttiModels()); }
void SearchableModelSelectionViewModel::loadIRModels() { setCatalogue(RemoteConfigReaders::current().irModels()); }
void SearchableModelSelectionViewModel::loadFavouriteModels() { reloadFavourites(); }
// Tells the shared filter which field holds the name. The optional is handed over as it stands, so
// a model without a name reaches the filter as an empty optional.
void SearchableModelSelectionViewModel::applyFilter() { filter([](const Model& model) { return model.name; }); }
bool SearchableModelSelectionViewModel::toggleFavourite(qsizetype index, bool isFavourite) { return toggle(index, isFavourite); }

} // namespace ornivel
