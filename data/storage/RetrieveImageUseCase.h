/*
 * Reads one file by name through the local-storage repository and passes the optional on
 * untouched, so a caller can tell no data at all from a file that holds zero bytes.
 */
#pragma once

#include "data/storage/LocalStorageRepositoryProtocol.h"

#include <memory>

namespace ornivel {

struct RetrieveImageUseCaseInput {
    QString imageFileName;
};

// The stored bytes of one result image.
class RetrieveImageUseCase {
public:
    explicit RetrieveImageUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository)
        : localStorageRepository(std::move(localStorageRepository)) {}

    std::optional<QByteArray> execute(const RetrieveImageUseCaseInput& input) { return localStorageRepository->readFile(input.imageFileName); }

    std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository;
};

} // namespace ornivel
