#pragma once

#include "data/storage/ServicesRepository.h"

#include <memory>

namespace ornivel {

// Unpacks an archive; true when it unpacked whole, none otherwise.
class ImageUnzipUsecase {
public:
    explicit ImageUnzipUsecase(std::shared_ptr<ServicesRepository> servicesRepository)
        : servicesRepository(std::move(servicesRepository)) {}

    std::optional<bool> execute(const ImageUnzipInput& input) { return servicesRepository->unzipImages(input); }

    std::shared_ptr<ServicesRepository> servicesRepository;
};

} // namespace ornivel
