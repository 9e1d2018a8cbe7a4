#pragma once

#include "data/storage/LocalStorageRepositoryProtocol.h"

#include <memory>

namespace ornivel {

struct SaveImageUseCaseInput {
    QByteArray imageData;
    QString imageFileName;
};

// Stores one result image under its file name; a failure says where and why it was not written.
class SaveImageUseCase {
public:
    explicit SaveImageUseCase(std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository)
        : localStorageRepository(std::move(localStorageRepository)) {}

    FileWritten execute(const SaveImageUseCaseInput& input) { return localStorageRepository->writeFile(input.imageData, input.imageFileName); }

    std::shared_ptr<LocalStorageRepositoryProtocol> localStorageRepository;
};

} // namespace ornivel
