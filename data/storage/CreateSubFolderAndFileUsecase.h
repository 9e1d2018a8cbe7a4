#pragma once

#include "data/storage/ServicesRepository.h"

#include <memory>

namespace ornivel {

// Stores data as folderName/fileName in the app folder; an existing file is kept as it is.
class CreateSubFolderAndFileUsecase {
public:
    explicit CreateSubFolderAndFileUsecase(std::shared_ptr<ServicesRepository> servicesRepository)
        : servicesRepository(std::move(servicesRepository)) {}

    std::optional<QUrl> execute(const CreateSubFolderAndFileInput& input) { return servicesRepository->createSubFolderAndFile(input); }

    std::shared_ptr<ServicesRepository> servicesRepository;
};

} // namespace ornivel
