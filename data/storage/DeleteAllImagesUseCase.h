#pragma once

#include "data/storage/LocalStorageRepositoryProtocol.h"
#include "data/storage/NoParams.h"

#include <memory>

namespace ornivel {

// Empties the result-image folder; true when every item was removed.
class DeleteAllImagesUseCase {
public:
    explicit DeleteAllImagesUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository)
        : localStorageRepository(std::move(localStorageRepository)) {}

    bool execute(const NoParams&) { return localStorageRepository->deleteAllFiles(); }

    std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository;
};

} // namespace ornivel
