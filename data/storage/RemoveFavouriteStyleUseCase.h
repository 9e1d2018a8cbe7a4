#pragma once

#include "data/records/Style.h"
#include "data/storage/LocalStorageRepositoryProtocol.h"

#include <QString>

#include <memory>

namespace ornivel {

struct RemoveFavouriteStyleUseCaseInput {
    Style style;
    QString featureType; // a FeatureType raw value
};

// Unmarks every favourite of the feature with the style's id; false when the database could not be written.
class RemoveFavouriteStyleUseCase {
public:
    explicit RemoveFavouriteStyleUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository);

    bool execute(const RemoveFavouriteStyleUseCaseInput& input);

    const std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository;
};

} // namespace ornivel
