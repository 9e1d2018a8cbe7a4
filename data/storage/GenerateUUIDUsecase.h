/*
 * Passes each request for a UUID on to the repository and keeps no result, so repeated calls ask
 * again. The NoParams argument is unused.
 */
#pragma once

#include "data/storage/ServicesRepository.h"

#include <memory>

namespace ornivel {

// The text of a new UUID.
class GenerateUUIDUsecase {
public:
    explicit GenerateUUIDUsecase(std::shared_ptr<ServicesRepository> servicesRepository)
        : servicesRepository(std::move(servicesRepository)) {}

    QString execute(const NoParams&) { return servicesRepository->generateUUID(); }

    std::shared_ptr<ServicesRepository> servicesRepository;
};

} // namespace ornivel
