#pragma once

#include "data/storage/ServicesRepository.h"

#include <memory>

namespace ornivel {

// Writes an image as a PNG file of the app folder.
class CreateFileUsecase {
public:
    explicit CreateFileUsecase(std::shared_ptr<ServicesRepository> servicesRepository)
        : servicesRepository(std::move(servicesRepository)) {}

    bool execute(const CreateFileInput& input) { return servicesRepository->createFile(input); }

    std::shared_ptr<ServicesRepository> servicesRepository;
};

} // namespace ornivel
