#pragma once

#include "data/storage/ServicesRepository.h"

#include <memory>

namespace ornivel {

// Finds or creates a folder of the app folder.
class CreateFolderUsecase {
public:
    explicit CreateFolderUsecase(std::shared_ptr<ServicesRepository> servicesRepository)
        : servicesRepository(std::move(servicesRepository)) {}

    std::optional<Folder> execute(const QString& input) { return servicesRepository->createFolder(input); }

    std::shared_ptr<ServicesRepository> servicesRepository;
};

} // namespace ornivel
