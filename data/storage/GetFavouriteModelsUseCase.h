#pragma once

#include "data/records/Model.h"
#include "data/storage/LocalStorageRepositoryProtocol.h"

#include <QString>

#include <memory>

namespace ornivel {

struct GetFavouriteModelsUseCaseInput {
    QString featureType; // a FeatureType raw value
};

// The favourite models of the feature, in stored order.
class GetFavouriteModelsUseCase {
public:
    explicit GetFavouriteModelsUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository);

    QList<Model> execute(const GetFavouriteModelsUseCaseInput& input);

    const std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository;
};

} // namespace ornivel
