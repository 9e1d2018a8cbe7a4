/*
 * Hands the style and the feature of the input to the local-storage repository and returns its
 * answer unchanged, adding no check of its own.
 */
#include "data/storage/RemoveFavouriteStyleUseCase.h"

namespace ornivel {

RemoveFavouriteStyleUseCase::RemoveFavouriteStyleUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository)
    : localStorageRepository(std::move(localStorageRepository))
{
}

bool RemoveFavouriteStyleUseCase::execute(const RemoveFavouriteStyleUseCaseInput& input)
{
    return localStorageRepository->removeFavouriteStyle(input.style, input.featureType);
}

} // namespace ornivel
