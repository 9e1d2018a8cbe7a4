#pragma once

#include "features/blocks/results/ImageDataWrapper.h"
#include "features/blocks/results/ImagesCollectionData.h"
#include "features/blocks/results/ResultCollectionsComponentDataSource.h"

#include <optional>

namespace ornivel {

// What a result view model drives in the result collection component of its screen: the
// collections themselves and the few operations that show a change. The component screen adopts
// it; view models reach it through their screen, never by owning it.
class ResultCollectionsComponentProtocol {
public:
    virtual ~ResultCollectionsComponentProtocol() = default;

    virtual ResultCollectionsComponentDataSource& collectionsDataProvider() = 0;
    // The collection whose preview page is centred; none while there is none.
    virtual std::optional<qsizetype> currentCollectionIndex() const = 0;
    // Reloads the preview pages and hands the collection to the thumbnail row.
    virtual void reloadCollectionRow(const ImagesCollectionData& collection) = 0;
    // Puts the picture first in the current collection and selects it; nothing without one.
    virtual void insertImageInCurrentCollection(const ImageDataWrapper& wrapper) = 0;
    // Brings the first preview page to the left edge.
    virtual void scrollPreviewToFirstPage(bool animated) = 0;
};

} // namespace ornivel
