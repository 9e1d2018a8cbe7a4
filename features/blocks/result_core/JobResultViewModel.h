#pragma once

#include "features/blocks/result_core/ResultViewModelCore.h"
#include "ui/style/DetailObjectManager.h"

#include <memory>

namespace ornivel {

// The result view model of a feature whose job is one picture edited from a prompt (remix,
// inpainting): each run sends detailObject through the feature's use case; a changed prompt or
// picture opens a new collection, any other change joins the shown one. The detail must adopt
// ImageSettingsAdoption where the feature instantiates this.
template <class Detail, class UseCase>
class JobResultViewModel : public ResultViewModelCore {
public:
    JobResultViewModel(ResultRequestEvents events, Detail detail, std::shared_ptr<EnhanceImageProtocol> enhanceImage,
                       std::shared_ptr<FacefixImageProtocol> facefixImage, std::shared_ptr<UseCase> generateArt,
                       std::shared_ptr<LocalImagesManager> localImagesManager, AnalyticalManager& analytics)
        : ResultViewModelCore(std::move(events), std::move(enhanceImage), std::move(facefixImage),
                              std::move(localImagesManager), analytics)
        , generateArt(std::move(generateArt))
        , detailObjectManager(std::move(detail))
    {
    }

    // One run of detailObject: a fixed seed stays, any other run draws one.
    void generate()
    {
        isEnhance = false;
        Detail& job = detailObjectManager.detailObject;
        settleSeed(job.seed, job.isFixedSeed);
        logGenerateMore();
        showProcessing = true;
        const Detail sent = job;
        generateArt->execute(sent, guarded([this](ImageResult result) { handleReply(std::move(result)); }));
    }

    // Pictures compare as objects: a re-picked picture is a change even with the same pixels.
    static bool hasImageChanged(const DetailObjectManager<Detail>& manager)
    {
        return manager.detailObject.image != manager.originalObject.image;
    }

    const std::shared_ptr<UseCase> generateArt;
    DetailObjectManager<Detail> detailObjectManager;

private:
    void handleReply(ImageResult result)
    {
        const Detail& job = detailObjectManager.detailObject;
        const bool newCollection = job.prompt != detailObjectManager.originalObject.prompt
                                   || hasImageChanged(detailObjectManager);
        // Later runs compare with the last run that brought a picture, kept or not.
        const bool brought = result.isSuccess();
        handleGenerationReply(std::move(result), newCollection, job);
        if (brought) detailObjectManager.originalObject = job;
    }
};

} // namespace ornivel
