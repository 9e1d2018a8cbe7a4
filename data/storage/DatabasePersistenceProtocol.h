#pragma once

#include "data/storage/FavouritesStore.h"

namespace ornivel {

// The favourites as the database keeps them.
class DatabasePersistenceProtocol : public FavouritesStore {};

} // namespace ornivel
