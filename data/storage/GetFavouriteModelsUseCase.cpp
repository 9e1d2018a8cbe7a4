/*
 * Fetches a feature's favourite models from the local-storage repository, which it shares
 * ownership of, and returns the list unchanged.
 */
#include "data/storage/GetFavouriteModelsUseCase.h"

namespace ornivel {

GetFavouriteModelsUseCase::GetFavouriteModelsUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository)
    : localStorageRepository(std::move(localStorageRepository))
{
}

QList<Model> GetFavouriteModelsUseCase::execute(const GetFavouriteModelsUseCaseInput& input)
{
    return localStorageRepository->getFavouriteModels(input.featureType);
}

} // namespace ornivel
