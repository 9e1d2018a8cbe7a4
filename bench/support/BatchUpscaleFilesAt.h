#pragma once

#include "data/storage/BatchUpscaleFiles.h"
#include "data/storage/OrnivelFolderImp.h"
#include "data/storage/OrnivelImageZipperImp.h"
#include "data/storage/RandromIdGeneratorImp.h"
#include "data/storage/ServiceRepositoryImp.h"
#include "data/storage/SystemUUIDProvider.h"

#include <QString>

#include <memory>

namespace ornivel::bench {

// The file steps of a batch upscale as the app assembles them, over a library and a documents
// folder of the benchmark's own.
inline BatchUpscaleFiles batchUpscaleFilesAt(const QString& library, const QString& documents)
{
    auto repository = std::make_shared<ServiceRepositoryImp>(
        std::make_shared<OrnivelImageZipperImp>(documents),
        std::make_shared<RandromIdGeneratorImp>(std::make_shared<SystemUUIDProvider>()),
        std::make_shared<OrnivelFolderImp>(Folder(library)));
    return BatchUpscaleFiles(std::make_shared<GenerateUUIDUsecase>(repository), std::make_shared<CreateFolderAndFileUsecase>(repository),
                             std::make_shared<ImageZipUsecase>(repository), std::make_shared<CreateSubFolderAndFileUsecase>(repository),
                             std::make_shared<CreateNestedSubfolderUsecase>(repository), std::make_shared<ImageUnzipUsecase>(repository),
                             std::make_shared<GetImagesUsecase>(repository));
}

} // namespace ornivel::bench
