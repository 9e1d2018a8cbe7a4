/*
 * Looks up a two-level folder through the repository, handing the input on as it is. The result is
 * an optional, so callers must check it before using the folder.
 */
#pragma once

#include "data/storage/ServicesRepository.h"

#include <memory>

namespace ornivel {

// The existing folder firstFolder/secondFolder of the app folder.
class GetNestedFolderUsecase {
public:
    explicit GetNestedFolderUsecase(std::shared_ptr<ServicesRepository> servicesRepository)
        : servicesRepository(std::move(servicesRepository)) {}

    std::optional<Folder> execute(const GetNestedFolderInput& input) { return servicesRepository->getNestedFolder(input); }

    std::shared_ptr<ServicesRepository> servicesRepository;
};

} // namespace ornivel
