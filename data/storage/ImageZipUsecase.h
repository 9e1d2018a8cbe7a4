#pragma once

#include "data/storage/ServicesRepository.h"

#include <memory>

namespace ornivel {

// Packs the listed files into the documents directory as uuid + "_archive.zip".
class ImageZipUsecase {
public:
    explicit ImageZipUsecase(std::shared_ptr<ServicesRepository> servicesRepository)
        : servicesRepository(std::move(servicesRepository)) {}

    Result<QUrl, FileNotWritten> execute(const ImageZipInput& input) { return servicesRepository->zipImages(input); }

    std::shared_ptr<ServicesRepository> servicesRepository;
};

} // namespace ornivel
