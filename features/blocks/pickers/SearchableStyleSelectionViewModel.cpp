/*
 * Prepares the style picker's state from the remote configuration, following the order catalogue,
 * favourites, filter inside the constructor. Each named method then hands its work to the shared
 * base, supplying only what is particular to styles: which list to read and which field is the
 * name.
 */
#include "features/blocks/pickers/SearchableStyleSelectionViewModel.h"

#include "data/config/RemoteConfigReaders.h"

namespace ornivel {

SearchableStyleSelectionViewModel::SearchableStyleSelectionViewModel(
    FeatureType featureType, std::optional<Style> selectedStyle,
    std::shared_ptr<GetFavouriteStylesUseCase> getFavouriteStylesUseCase,
    std::shared_ptr<SaveFavouriteStyleUseCase> saveFavouriteStyleUseCase,
    std::shared_ptr<RemoveFavouriteStyleUseCase> removeFavoriteStyleUseCase)
    : CatalogueSelectionViewModel(featureType, std::move(selectedStyle), std::move(getFavouriteStylesUseCase),
                                  std::move(saveFavouriteStyleUseCase), std::move(removeFavoriteStyleUseCase))
{
    // The feature picks the list: remix reads irStyles and textToImage reads ttiStyles. Any other
    // value sets no catalogue.
    if (featureType == FeatureType::remix) loadIRStyles();
    else if (featureType == FeatureType::textToImage) loadTTIStyles();
    loadFavouriteStyles();
    // Filtering before the two loads would build the displayed list without their data.
    applyFilter();
}

void SearchableStyleSelectionViewModel::loadTTIStyles() { setCatalogue(RemoteConfigReaders::current().ttiStyles()); }
void SearchableStyleSelectionViewModel::loadIRStyles() { setCatalogue(RemoteConfigReaders::current().irStyles()); }
void SearchableStyleSelectionViewModel::loadFavouriteStyles() { reloadFavourites(); }
// Styles keep their name in style_name, which may be absent; the filter receives the optional
// itself and not a substitute text.
void SearchableStyleSelectionViewModel::applyFilter() { filter([](const Style& style) { return style.style_name; }); }
bool SearchableStyleSelectionViewModel::toggleFavourite(qsizetype index, bool isFavourite) { return toggle(index, isFavourite); }

} // namespace ornivel
