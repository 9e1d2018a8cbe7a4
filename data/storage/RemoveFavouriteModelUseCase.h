#pragma once

#include "data/records/Model.h"
#include "data/storage/LocalStorageRepositoryProtocol.h"

#include <QString>

#include <memory>

namespace ornivel {

struct RemoveFavouriteModelUseCaseInput {
    Model model;
    QString featureType; // a FeatureType raw value
};

// Unmarks every favourite of the feature with the model's id; false when the database could not be written.
class RemoveFavouriteModelUseCase {
public:
    explicit RemoveFavouriteModelUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository);

    bool execute(const RemoveFavouriteModelUseCaseInput& input);

    const std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository;
};

} // namespace ornivel
