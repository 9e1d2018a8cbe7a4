/*
 * Wraps one repository call: execute() splits its input into the two folder names and hands back
 * the repository's optional URL unchanged. The repository must not be null, since execute()
 * dereferences it.
 */
#pragma once

#include "data/storage/ServicesRepository.h"

#include <memory>

namespace ornivel {

// Finds or creates firstFolder/secondFolder in the app folder.
class CreateNestedSubfolderUsecase {
public:
    explicit CreateNestedSubfolderUsecase(std::shared_ptr<ServicesRepository> servicesRepository)
        : servicesRepository(std::move(servicesRepository)) {}

    std::optional<QUrl> execute(const CreateNestedSubfolderInput& input) { return servicesRepository->createNestedSubfolder(input.firstFolder, input.secondFolder); }

    std::shared_ptr<ServicesRepository> servicesRepository;
};

} // namespace ornivel
