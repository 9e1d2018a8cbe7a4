#pragma once

#include "data/records/Style.h"
#include "data/storage/LocalStorageRepositoryProtocol.h"

#include <QString>

#include <memory>

namespace ornivel {

struct SaveFavouriteStyleUseCaseInput {
    Style style;
    QString featureType; // a FeatureType raw value
};

// Marks a style as favourite; false when it could not be stored.
class SaveFavouriteStyleUseCase {
public:
    explicit SaveFavouriteStyleUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository);

    bool execute(const SaveFavouriteStyleUseCaseInput& input);

    const std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository;
};

} // namespace ornivel
