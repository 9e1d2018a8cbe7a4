#pragma once

#include "data/records/FeatureType.h"
#include "features/blocks/pickers/FilterItemsParameters.h"
#include "platform/core/Diagnostics.h"

#include <QList>

#include <algorithm>
#include <memory>
#include <optional>

namespace ornivel {

// What both pickers' view models do with a catalogue of Item (Model or Style): the feature's full
// list, its favourites newest first, the filter and the list the grid shows. The use cases come
// in as Get (favourites in stored order), Save and Remove, each taking {item, feature raw value}.
template <typename Item, typename Get, typename Save, typename Remove>
class CatalogueSelectionViewModel {
public:
    CatalogueSelectionViewModel(FeatureType featureType, std::optional<Item> selected, std::shared_ptr<Get> get,
                                std::shared_ptr<Save> save, std::shared_ptr<Remove> remove)
        : featureType(featureType), selectedItem(std::move(selected)), getUseCase(std::move(get)),
          saveUseCase(std::move(save)), removeUseCase(std::move(remove))
    {
    }
    virtual ~CatalogueSelectionViewModel() = default;

    const FeatureType featureType;
    QList<Item> originalData;
    QList<Item> displayedData;
    const std::optional<Item> selectedItem;
    QList<Item> favouriteData;
    FilterItemsParameters filterItemsParameters;
    const std::shared_ptr<Get> getUseCase;
    const std::shared_ptr<Save> saveUseCase;
    const std::shared_ptr<Remove> removeUseCase;

    void setCatalogue(QList<Item> catalogue)
    {
        originalData = std::move(catalogue);
        displayedData = originalData;
    }

    // A store that cannot be read gives no favourites.
    void reloadFavourites()
    {
        favouriteData = getUseCase ? getUseCase->execute({rawValue(featureType)}) : QList<Item>{};
        std::reverse(favouriteData.begin(), favouriteData.end());
    }

    template <typename Name>
    void filter(Name nameOf)
    {
        displayedData = filterItemsParameters.apply(originalData, favouriteData, nameOf);
    }

    // Stores or removes the favourite of the shown entry at the index, then reads the favourites
    // again. False when nothing was written (no such entry, or the store refused), with a diagnostic.
    bool toggle(qsizetype index, bool isFavourite)
    {
        if (index < 0 || index >= displayedData.size()) return false;
        const Item item = displayedData.at(index);
        const QString feature = rawValue(featureType);
        const bool written = isFavourite ? saveUseCase && saveUseCase->execute({item, feature})
                                         : removeUseCase && removeUseCase->execute({item, feature});
        if (!written)
            Diagnostics::log(QStringLiteral("toggleFavourite"),
                             QStringLiteral("the favourite could not be %1").arg(isFavourite ? "stored" : "removed"));
        reloadFavourites();
        return written;
    }

    bool isFavourite(const Item& item) const
    {
        return std::any_of(favouriteData.begin(), favouriteData.end(), [&](const Item& f) { return f.id == item.id; });
    }
    bool isSelected(const Item& item) const { return selectedItem && selectedItem->id == item.id; }
};

} // namespace ornivel
