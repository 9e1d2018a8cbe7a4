#pragma once

#include "data/records/Model.h"
#include "data/storage/LocalStorageRepositoryProtocol.h"

#include <QString>

#include <memory>

namespace ornivel {

struct SaveFavouriteModelUseCaseInput {
    Model model;
    QString featureType; // a FeatureType raw value
};

// Marks a model as favourite; false when it could not be stored.
class SaveFavouriteModelUseCase {
public:
    explicit SaveFavouriteModelUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository);

    bool execute(const SaveFavouriteModelUseCaseInput& input);

    const std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository;
};

} // namespace ornivel
