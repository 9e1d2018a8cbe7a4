#pragma once

#include "data/storage/LocalStorageRepositoryProtocol.h"

#include <memory>

namespace ornivel {

struct RetrieveImagesUseCaseInput {
    QStringList imageFileNames;
};

// The stored bytes of the named result images that could be read, in order.
class RetrieveImagesUseCase {
public:
    explicit RetrieveImagesUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository)
        : localStorageRepository(std::move(localStorageRepository)) {}

    std::optional<QList<QByteArray>> execute(const RetrieveImagesUseCaseInput& input) { return localStorageRepository->readFiles(input.imageFileNames); }

    std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository;
};

} // namespace ornivel
