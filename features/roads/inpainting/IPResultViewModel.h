#pragma once

#include "data/api/GenerateImageUsingInpaintProtocol.h"
#include "features/blocks/jobs/InpaintingDetail.h"
#include "features/blocks/jobs/ImageSettingsAdoption.h"
#include "features/blocks/result_core/JobResultViewModel.h"

#include <memory>

namespace ornivel {

class Container;
class IPResultViewModelDelegate;

// The view model of the inpainting result screen: runs the inpainting of its job for the first run and
// for every generate more, and the upscale and face fix of one result.
class IPResultViewModel : public JobResultViewModel<InpaintingDetail, GenerateImageUsingInpaintProtocol> {
public:
    IPResultViewModel(InpaintingDetail detail, std::shared_ptr<EnhanceImageProtocol> enhanceImage,
                      std::shared_ptr<FacefixImageProtocol> facefixImage, std::shared_ptr<GenerateImageUsingInpaintProtocol> generateArt,
                      std::shared_ptr<LocalImagesManager> localImagesManager, AnalyticalManager& analytics);
    // Over the use cases of the container and the shared analytics.
    static std::shared_ptr<IPResultViewModel> make(InpaintingDetail detail, Container& container);
    static ResultRequestEvents requestEvents();

    void setDelegate(IPResultViewModelDelegate* delegate, QObject* lifetime = nullptr);
    IPResultViewModelDelegate* delegate() const;

    static bool hasInpaintingImageChanged(const DetailObjectManager<InpaintingDetail>& manager)
    {
        return hasImageChanged(manager);
    }
};

} // namespace ornivel
