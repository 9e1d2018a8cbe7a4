#pragma once

#include "data/records/Inspiration.h"
#include "data/records/SampleAsset.h"
#include "data/records/Style.h"
#include "data/storage/FavouritesStore.h"
#include "data/storage/ResultFilesStore.h"

#include <QList>

namespace ornivel {

// The local-storage repository: the cached catalogues, the favourites and the result-image files.
class LocalStorageRepositoryProtocol : public FavouritesStore, public ResultFilesStore {
public:
    // The cached catalogues; empty when nothing is cached or the database cannot be read.
    virtual QList<Style> getStoredStyles() = 0;
    virtual QList<Inspiration> getStoredInspirations() = 0;
    virtual QList<SampleAsset> getStoredSampleAssets() = 0;
};

} // namespace ornivel
