/*
 * Binds the generic catalogue selection to styles: the base template gets the record type and the
 * three favourite use cases, and this class puts style-named accessors over the base's lists.
 * Loading, filtering and the favourite switch are virtual, so a subclass can replace each of them.
 * No state is stored here.
 */
#pragma once

#include "data/records/Style.h"
#include "data/storage/GetFavouriteStylesUseCase.h"
#include "data/storage/RemoveFavouriteStyleUseCase.h"
#include "data/storage/SaveFavouriteStyleUseCase.h"
#include "features/blocks/pickers/CatalogueSelectionViewModel.h"

namespace ornivel {

// The style picker's state: the feature's styles (the no-style entry among them), its favourite
// styles (newest first), the filter and the shown list.
class SearchableStyleSelectionViewModel
    : public CatalogueSelectionViewModel<Style, GetFavouriteStylesUseCase, SaveFavouriteStyleUseCase, RemoveFavouriteStyleUseCase> {
public:
    SearchableStyleSelectionViewModel(FeatureType featureType, std::optional<Style> selectedStyle,
                                      std::shared_ptr<GetFavouriteStylesUseCase> getFavouriteStylesUseCase,
                                      std::shared_ptr<SaveFavouriteStyleUseCase> saveFavouriteStyleUseCase,
                                      std::shared_ptr<RemoveFavouriteStyleUseCase> removeFavoriteStyleUseCase);

    // The accessors hand out references, not snapshots: a caller that keeps one sees later changes
    // to the list and must copy it to hold on to the old content.
    const QList<Style>& originalStylesData() const { return originalData; }
    const QList<Style>& displayedStylesData() const { return displayedData; }
    const QList<Style>& favouriteStyles() const { return favouriteData; }
    // The optional may be empty, so test it before reading the style.
    const std::optional<Style>& selectedStyle() const { return selectedItem; }

    virtual void loadTTIStyles();
    virtual void loadIRStyles();
    virtual void loadFavouriteStyles();
    virtual void applyFilter();
    virtual bool toggleFavourite(qsizetype index, bool isFavourite);
};

} // namespace ornivel
