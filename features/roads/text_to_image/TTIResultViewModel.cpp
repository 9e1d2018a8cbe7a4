/*
 * Turns the current text-to-image job into requests and routes each reply to the collections, the
 * published error or the screen. Each path notes its imageRequestType before its request starts;
 * plain and guided generation share one reply handler, while upscale and face fix run in the base
 * class. detailObjectManager links the rounds: detailObject is the job to send, originalObject the
 * job as it stood after the previous round, and comparing their prompts tells whether the prompt
 * has changed.
 */
#include "features/roads/text_to_image/TTIResultViewModel.h"

#include "ui/analytics/AnalyticalManager.h"
#include "ui/home/HomeViewModel.h"
#include "features/blocks/enhance/FaceFixProcessingDialogProtocol.h"
#include "features/blocks/jobs/ImageSettingsAdoption.h"
#include "features/blocks/results/ResultCollectionsComponentProtocol.h"
#include "features/blocks/results/VariationDetail.h"
#include "platform/core/Diagnostics.h"
#include "platform/di/Container.h"



namespace ornivel {

// home is kept as a reference and has to outlive this object. The upscale, face-fix and storage
// dependencies go to the base class.
TTIResultViewModel::TTIResultViewModel(TextToImageDetail detail,
                                       std::shared_ptr<GenerateImageFromPromptProtocol> generateImageFromPrompt,
                                       std::shared_ptr<GenerateImageUsingUnclipProtocol> generateImageUsingUnclip,
                                       std::shared_ptr<GenerateVariationProtocol> generateImageUsingVariate,
                                       std::shared_ptr<EnhanceImageProtocol> enhanceImage,
                                       std::shared_ptr<FacefixImageProtocol> facefixImage,
                                       std::shared_ptr<GenerateImageUsingRemixProtocol> generateImageFromRemix,
                                       std::shared_ptr<LocalImagesManager> localImagesManager, HomeViewModel& home,
                                       AnalyticalManager& analytics)
    : ResultViewModelCore(requestEvents(), std::move(enhanceImage), std::move(facefixImage), std::move(localImagesManager),
                          analytics)
    , generateImageFromPrompt(std::move(generateImageFromPrompt))
    , generateImageUsingUnclip(std::move(generateImageUsingUnclip))
    , generateImageUsingVariate(std::move(generateImageUsingVariate))
    , generateImageFromRemix(std::move(generateImageFromRemix))
    , detailObjectManager(std::move(detail))
    , m_home(home)
{
}

ResultRequestEvents TTIResultViewModel::requestEvents()
{
    // The method is static because the constructor passes its value to the base class, before any
    // member of this class exists.
    ResultRequestEvents events;
    events.firstEvent = QStringLiteral("Generate");
    events.firstTouchPoint = QStringLiteral("Text_to_Image_Home");
    events.laterTouchPoint = QStringLiteral("Text_to_Image_result_screen");
    events.failureEndsFirstCall = true;
    events.customizationFailuresAsResponseError = false;
    return events;
}

std::shared_ptr<TTIResultViewModel> TTIResultViewModel::make(TextToImageDetail detail, Container& container)
{
    // Held by a shared_ptr from the start: without one, weak_from_this would be empty and the
    // replies dropped, and shared_from_this in variate would throw.
    return std::make_shared<TTIResultViewModel>(
        std::move(detail), container.require<GenerateImageFromPromptProtocol>(),
        container.require<GenerateImageUsingUnclipProtocol>(), container.require<GenerateVariationProtocol>(),
        container.require<EnhanceImageProtocol>(), container.require<FacefixImageProtocol>(),
        container.require<GenerateImageUsingRemixProtocol>(), container.require<LocalImagesManager>(),
        HomeViewModel::shared(), AnalyticalManager::shared());
}

void TTIResultViewModel::setDelegate(TTIResultViewModelDelegate* delegate, QObject* lifetime)
{
    setResultDelegate(delegate, lifetime);
}

TTIResultViewModelDelegate* TTIResultViewModel::delegate() const
{
    // A virtual base: only a checked cast reaches the screen.
    return dynamic_cast<TTIResultViewModelDelegate*>(resultDelegate());
}

void TTIResultViewModel::generateArt()
{
    isEnhance = false;
    // A reference, not a copy: the seed settled here must be in the job before the methods below
    // take their copy of it to send.
    TextToImageDetail& job = detailObjectManager.detailObject;
    settleSeed(job.seed, job.isFixedSeedEnabled);
    logGenerateMore();
    if (job.unclipImage)
        generateWithReferenceImage();
    else
        generateFromPrompt();
}

ImageCompletion TTIResultViewModel::weakCompletion(void (TTIResultViewModel::*handler)(ImageResult))
{
    // The lock keeps the view model alive for as long as the handler runs; a reply that arrives
    // after it is gone is dropped.
    return [weak = weak_from_this(), handler](ImageResult result) {
        if (auto self = weak.lock()) (self.get()->*handler)(std::move(result));
    };
}

void TTIResultViewModel::generateFromPrompt()
{
    imageRequestType = TTIRequestType::generateArt;
    showProcessing = true;
    // A copy, because the reply handler can change detailObject; should execute answer before it
    // returns, its argument stays as it was.
    const TextToImageDetail job = detailObjectManager.detailObject;
    generateImageFromPrompt->execute(job, weakCompletion(&TTIResultViewModel::handleGenerationResult));
}

void TTIResultViewModel::generateWithReferenceImage()
{
    imageRequestType = TTIRequestType::generateArt;
    showProcessing = true;
    // generateArt comes here only when unclipImage is set, which the dereference below relies on.
    const TextToImageDetail job = detailObjectManager.detailObject;
    generateImageUsingUnclip->execute(job, *job.unclipImage, weakCompletion(&TTIResultViewModel::handleGenerationResult));
}

void TTIResultViewModel::handleGenerationResult(ImageResult result)
{
    TextToImageDetail& job = detailObjectManager.detailObject;
    // High resolution switched on for one generation only does not carry over to the next.
    if (result.isSuccess() && !m_home.HighResActiveForSession && m_home.isFirstTimeToggleUpdated) job.high_res_results = 0;
    // The prompts are compared before the next statement overwrites originalObject; in the other
    // order they would always match. Going from "cat" to "dog" passes true, and generating "dog"
    // once more passes false.
    handleGenerationReply(std::move(result), job.prompt != detailObjectManager.originalObject.prompt, job);
    detailObjectManager.originalObject = detailObjectManager.detailObject;
}

void TTIResultViewModel::variate(const Image& image, const VariationData& variationData)
{
    analytics.logEventOnce(QStringLiteral("Variate"));
    const TextToImageDetail& job = detailObjectManager.detailObject;
    // Style, steps and cfg are taken from the request built out of the job. The prompt, negative
    // prompt and strength come from variationData instead, so the job's own prompt plays no part
    // in a variation.
    const ArtRequest request = job.makeArtRequest();
    VariationDetail detail;
    detail.styleId = request.style_id;
    detail.prompt = variationData.prompt;
    detail.image = image;
    detail.steps = request.steps;
    detail.negativePrompt = variationData.negativePrompt;
    detail.cfg = request.cfg;
    detail.strength = variationData.alterationValue;
    detail.modelIdentifier = job.modelIdentifier;

    imageRequestType = TTIRequestType::variate;
    showProcessing = true;
    // variationData is copied into the completion, as the caller's object may be gone by the time
    // of the reply. The strong self keeps the view model alive until then.
    generateImageUsingVariate->execute(detail, [self = shared_from_this(), variationData](ImageResult result) {
        self->handleVariationResult(std::move(result), variationData);
    });
}

void TTIResultViewModel::handleVariationResult(ImageResult result, const VariationData& variationData)
{
    // Switched off before the outcome is looked at, so that the failure path ends the processing
    // state too.
    showProcessing = false;
    if (result.isFailure()) {
        Diagnostics::log(QStringLiteral("handleVariationResult"), result.error().errorDescription());
        error = result.error();
        return;
    }
    // Without a screen the picture is not kept at all. keep may also give no file name, and then
    // nothing is inserted.
    if (TTIResultViewModelDelegate* screen = delegate()) {
        if (const auto fileName = keep(result.value())) {
            if (ResultCollectionsComponentProtocol* component = screen->collectionsChildViewController()) {
                component->insertImageInCurrentCollection(
                    ImageDataWrapper{ImageProvider::init(*fileName, variationData), detailObjectManager.detailObject});
            }
        }
    }
    // A failed variation has returned above and leaves originalObject as it was.
    detailObjectManager.originalObject = detailObjectManager.detailObject;
}

void TTIResultViewModel::enhance(const Image& image)
{
    // Noted before the base class starts the request, so that code reading the type during the
    // call finds this one.
    imageRequestType = TTIRequestType::enhanceImage;
    ResultViewModelCore::enhance(image);
}

void TTIResultViewModel::faceFix(const Image& image)
{
    imageRequestType = TTIRequestType::faceFix;
    ResultViewModelCore::faceFix(image);
}

void TTIResultViewModel::remixImage(const ImageRemixDetail& detail)
{
    imageRequestType = TTIRequestType::imageRemix;
    showProcessing = true;
    // The handler needs just to know whether there was an original, so the completion holds a flag
    // and not the detail with its pictures.
    generateImageFromRemix->execute(detail, [weak = weak_from_this(), hasOriginal = detail.originalImage.has_value()](
                                                ImageResult result) {
        if (auto self = weak.lock()) self->handleRemixResult(std::move(result), hasOriginal);
    });
}

void TTIResultViewModel::handleRemixResult(ImageResult result, bool hasOriginalImage)
{
    showProcessing = false;
    // Every failure of a remix reads as a failed processing, whatever the reply said; what the
    // settings file is to be named for is still said as it is.
    if (result.isFailure()) {
        error = result.error().isSettingsFault() ? result.error() : OrnivelError::ResponseError();
        return;
    }
    // A remix without an original picture ends here, with processing switched off and nothing
    // passed to the screen.
    if (!hasOriginalImage) return;
    if (TTIResultViewModelDelegate* screen = delegate()) screen->remixDidFinish(result.value());
}

} // namespace ornivel
