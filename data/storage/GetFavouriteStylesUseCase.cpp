/*
 * Passes the input's feature type to the local-storage repository and returns the favourite styles
 * it gives, with no filtering or sorting.
 */
#include "data/storage/GetFavouriteStylesUseCase.h"

namespace ornivel {

GetFavouriteStylesUseCase::GetFavouriteStylesUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository)
    : localStorageRepository(std::move(localStorageRepository))
{
}

QList<Style> GetFavouriteStylesUseCase::execute(const GetFavouriteStylesUseCaseInput& input)
{
    return localStorageRepository->getFavouriteStyles(input.featureType);
}

} // namespace ornivel
