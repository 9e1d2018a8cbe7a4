#pragma once

#include "data/api/GenerateImageFromPromptProtocol.h"
#include "data/api/GenerateImageUsingRemixProtocol.h"
#include "data/api/GenerateImageUsingUnclipProtocol.h"
#include "data/api/GenerateVariationProtocol.h"
#include "data/network/OrnivelError.h"
#include "data/storage/LocalImagesManager.h"
#include "features/blocks/enhance/EnhanceImageProtocol.h"
#include "features/blocks/enhance/FacefixImageProtocol.h"
#include "features/blocks/result_core/ResultViewModelCore.h"
#include "features/blocks/jobs/ImageRemixDetail.h"
#include "features/blocks/results/VariationData.h"
#include "features/blocks/jobs/TTIRequestType.h"
#include "features/roads/text_to_image/TTIResultViewModelDelegate.h"
#include "features/blocks/jobs/TextToImageDetail.h"
#include "platform/reactive/Published.h"
#include "ui/style/DetailObjectManager.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace ornivel {

class AnalyticalManager;
class Container;
class HomeViewModel;
class ResultCollectionsComponentProtocol;

// The view model of the text-to-image result screen. It owns the current job, starts every
// request the screen can make for it (generate, generate more, variations, upscale, face fix,
// remix) and turns each reply into a stored result picture in the screen's collections, a
// published error, or a call to the screen. Results of the same prompt gather in one collection;
// a changed prompt opens a new one. Main thread only; always held by a shared_ptr, as its
// completions hold it weakly (those of variations strongly).
class TTIResultViewModel : public ResultViewModelCore, public std::enable_shared_from_this<TTIResultViewModel> {
public:
    TTIResultViewModel(TextToImageDetail detail,
                       std::shared_ptr<GenerateImageFromPromptProtocol> generateImageFromPrompt,
                       std::shared_ptr<GenerateImageUsingUnclipProtocol> generateImageUsingUnclip,
                       std::shared_ptr<GenerateVariationProtocol> generateImageUsingVariate,
                       std::shared_ptr<EnhanceImageProtocol> enhanceImage,
                       std::shared_ptr<FacefixImageProtocol> facefixImage,
                       std::shared_ptr<GenerateImageUsingRemixProtocol> generateImageFromRemix,
                       std::shared_ptr<LocalImagesManager> localImagesManager,
                       HomeViewModel& home, AnalyticalManager& analytics);

    // Over the use cases of the container, the process-wide home state and analytics.
    static std::shared_ptr<TTIResultViewModel> make(TextToImageDetail detail, Container& container);

    // The screen. With a lifetime object (the screen itself), the delegate counts as gone once
    // that object is destroyed; without one the caller keeps the delegate alive.
    void setDelegate(TTIResultViewModelDelegate* delegate, QObject* lifetime = nullptr);
    TTIResultViewModelDelegate* delegate() const;

    // Starts the job: keeps a fixed seed, otherwise draws one from 1 to the largest signed 64-bit
    // value (a range the plain and the guided request both carry), logs "Generate" the first time
    // and "Generate_More" after, and sends it as a guided generation when it has a reference picture.
    void generateArt();
    void variate(const Image& image, const VariationData& variationData);
    void enhance(const Image& image);
    // The screen presents its face-fix dialog before calling.
    void faceFix(const Image& image);
    // The events and failure rules of this screen's requests.
    static ResultRequestEvents requestEvents();
    void remixImage(const ImageRemixDetail& detail);

    const std::shared_ptr<GenerateImageFromPromptProtocol> generateImageFromPrompt;
    const std::shared_ptr<GenerateImageUsingUnclipProtocol> generateImageUsingUnclip;
    const std::shared_ptr<GenerateVariationProtocol> generateImageUsingVariate;
    const std::shared_ptr<GenerateImageUsingRemixProtocol> generateImageFromRemix;
    DetailObjectManager<TextToImageDetail> detailObjectManager;
    std::optional<TTIRequestType> imageRequestType;

private:
    void generateFromPrompt();
    void generateWithReferenceImage();
    ImageCompletion weakCompletion(void (TTIResultViewModel::*handler)(ImageResult));

    void handleGenerationResult(ImageResult result);
    void handleVariationResult(ImageResult result, const VariationData& variationData);
    void handleRemixResult(ImageResult result, bool hasOriginalImage);

    HomeViewModel& m_home;
};

} // namespace ornivel
