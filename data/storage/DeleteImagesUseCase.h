#pragma once

#include "data/storage/LocalStorageRepositoryProtocol.h"

#include <memory>

namespace ornivel {

struct DeleteImagesUseCaseInput {
    QStringList imageFileNames;
};

// Removes only the named result images, so one screen never deletes another's.
class DeleteImagesUseCase {
public:
    explicit DeleteImagesUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository)
        : localStorageRepository(std::move(localStorageRepository)) {}

    bool execute(const DeleteImagesUseCaseInput& input) { return localStorageRepository->deleteFiles(input.imageFileNames); }

    std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository;
};

} // namespace ornivel
