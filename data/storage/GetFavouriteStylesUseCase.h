#pragma once

#include "data/records/Style.h"
#include "data/storage/LocalStorageRepositoryProtocol.h"

#include <QString>

#include <memory>

namespace ornivel {

struct GetFavouriteStylesUseCaseInput {
    QString featureType; // a FeatureType raw value
};

// The favourite styles of the feature, in stored order.
class GetFavouriteStylesUseCase {
public:
    explicit GetFavouriteStylesUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository);

    QList<Style> execute(const GetFavouriteStylesUseCaseInput& input);

    const std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository;
};

} // namespace ornivel
