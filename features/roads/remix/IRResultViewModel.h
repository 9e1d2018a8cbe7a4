#pragma once

#include "data/api/GenerateImageUsingRemixProtocol.h"
#include "features/blocks/jobs/ImageRemixDetail.h"
#include "features/blocks/jobs/ImageSettingsAdoption.h"
#include "features/blocks/result_core/JobResultViewModel.h"

#include <memory>

namespace ornivel {

class Container;
class IRResultViewModelDelegate;

// The view model of the remix result screen: runs the remix of its job for the first run and
// for every generate more, and the upscale and face fix of one result.
class IRResultViewModel : public JobResultViewModel<ImageRemixDetail, GenerateImageUsingRemixProtocol> {
public:
    IRResultViewModel(ImageRemixDetail detail, std::shared_ptr<EnhanceImageProtocol> enhanceImage,
                      std::shared_ptr<FacefixImageProtocol> facefixImage, std::shared_ptr<GenerateImageUsingRemixProtocol> generateArt,
                      std::shared_ptr<LocalImagesManager> localImagesManager, AnalyticalManager& analytics);
    // Over the use cases of the container and the shared analytics.
    static std::shared_ptr<IRResultViewModel> make(ImageRemixDetail detail, Container& container);
    static ResultRequestEvents requestEvents();

    void setDelegate(IRResultViewModelDelegate* delegate, QObject* lifetime = nullptr);
    IRResultViewModelDelegate* delegate() const;

    void upscale(const Image& image) { enhance(image); }
    bool hasRemixImageChanged() const { return hasImageChanged(detailObjectManager); }
};

} // namespace ornivel
