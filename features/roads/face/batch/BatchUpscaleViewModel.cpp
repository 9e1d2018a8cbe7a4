/*
 * Wires the batch upscale's view model from the container: the request use case wraps the
 * repository and is held by shared pointer, while the seven file use cases go straight into the
 * files helper.
 */
#include "features/roads/face/batch/BatchUpscaleViewModel.h"

#include "data/api/BatchUpscaleRepo.h"
#include "platform/di/Container.h"

namespace ornivel {

BatchUpscaleViewModel::BatchUpscaleViewModel(Container& container)
    : batchUpscale(std::make_shared<BatchUpscaleUseCase>(container.require<BatchUpscaleRepo>()))
    , files(container.require<GenerateUUIDUsecase>(), container.require<CreateFolderAndFileUsecase>(),
            container.require<ImageZipUsecase>(), container.require<CreateSubFolderAndFileUsecase>(),
            container.require<CreateNestedSubfolderUsecase>(), container.require<ImageUnzipUsecase>(),
            container.require<GetImagesUsecase>())
{
}

} // namespace ornivel
