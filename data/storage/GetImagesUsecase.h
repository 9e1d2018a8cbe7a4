#pragma once

#include "data/storage/ServicesRepository.h"

#include <memory>

namespace ornivel {

// The images of firstFolder/secondFolder in the app folder.
class GetImagesUsecase {
public:
    explicit GetImagesUsecase(std::shared_ptr<ServicesRepository> servicesRepository)
        : servicesRepository(std::move(servicesRepository)) {}

    QList<Image> execute(const GetImagesInput& input) { return servicesRepository->getImages(input); }

    std::shared_ptr<ServicesRepository> servicesRepository;
};

} // namespace ornivel
