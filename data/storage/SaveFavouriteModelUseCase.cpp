/*
 * Forwards the model and the feature to the local-storage repository and returns its result as it
 * is; duplicates are not looked for here.
 */
#include "data/storage/SaveFavouriteModelUseCase.h"

namespace ornivel {

SaveFavouriteModelUseCase::SaveFavouriteModelUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository)
    : localStorageRepository(std::move(localStorageRepository))
{
}

bool SaveFavouriteModelUseCase::execute(const SaveFavouriteModelUseCaseInput& input)
{
    return localStorageRepository->saveFavouriteModel(input.model, input.featureType);
}

} // namespace ornivel
