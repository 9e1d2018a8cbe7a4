#pragma once

#include "data/storage/ServicesRepository.h"

#include <memory>

namespace ornivel {

// Writes a batch of images as JPEG files into a new folder of the app folder.
class CreateFolderAndFileUsecase {
public:
    explicit CreateFolderAndFileUsecase(std::shared_ptr<ServicesRepository> servicesRepository)
        : servicesRepository(std::move(servicesRepository)) {}

    FilesWritten execute(const CreateFolderAndFileInput& input) { return servicesRepository->createFolderAndFiles(input); }

    std::shared_ptr<ServicesRepository> servicesRepository;
};

} // namespace ornivel
