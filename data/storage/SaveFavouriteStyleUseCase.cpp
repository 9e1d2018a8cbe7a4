/*
 * Forwards the style and the feature to the local-storage repository and returns its result as it
 * is; duplicates are not looked for here.
 */
#include "data/storage/SaveFavouriteStyleUseCase.h"

namespace ornivel {

SaveFavouriteStyleUseCase::SaveFavouriteStyleUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository)
    : localStorageRepository(std::move(localStorageRepository))
{
}

bool SaveFavouriteStyleUseCase::execute(const SaveFavouriteStyleUseCaseInput& input)
{
    return localStorageRepository->saveFavouriteStyle(input.style, input.featureType);
}

} // namespace ornivel
