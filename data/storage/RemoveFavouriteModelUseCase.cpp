/*
 * Hands the model and the feature of the input to the local-storage repository and returns its
 * answer unchanged, adding no check of its own.
 */
#include "data/storage/RemoveFavouriteModelUseCase.h"

namespace ornivel {

RemoveFavouriteModelUseCase::RemoveFavouriteModelUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository)
    : localStorageRepository(std::move(localStorageRepository))
{
}

bool RemoveFavouriteModelUseCase::execute(const RemoveFavouriteModelUseCaseInput& input)
{
    return localStorageRepository->removeFavouriteModel(input.model, input.featureType);
}

} // namespace ornivel
