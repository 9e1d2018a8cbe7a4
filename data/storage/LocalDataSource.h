#pragma once

#include "data/storage/FavouritesStore.h"
#include "data/storage/ResultFilesStore.h"

namespace ornivel {

// The app's local data below the local-storage repository: the favourites in the database and
// the result-image files, passed on to the file persistence unchanged.
class LocalDataSource : public FavouritesStore, public ResultFilesStore {};

} // namespace ornivel
