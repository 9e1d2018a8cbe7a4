/*
 * Runs the picture requests of the text-to-image result screen (generation, variation, enhancing,
 * face fix and remix) and brings their results back to it. A request notes its kind in
 * imageRequestType and, apart from face fix, raises showProcessing, which its handler lowers
 * first. Generated and varied pictures are saved and put into the screen's collections, while the
 * other results go straight to the delegate. The job being edited is detailObject; originalObject
 * is the copy taken after earlier results, and comparing their prompts decides whether a generated
 * picture opens a new collection. The object must be owned by a shared pointer, since its
 * callbacks are built from one.
 */
#include "features/text_to_image/TTIResultViewModel.h"

#include "ui/analytics/AnalyticalManager.h"
#include "ui/home/HomeViewModel.h"
#include "features/face_enhance/FaceFixProcessingDialogProtocol.h"
#include "features/results/ImageSettingsAdoption.h"
#include "features/results/ResultCollectionsComponentProtocol.h"
#include "features/results/VariationDetail.h"
#include "platform/core/Diagnostics.h"
#include "platform/di/Container.h"

#include <QRandomGenerator>

#include <algorithm>
#include <limits>
#include <random>

namespace ornivel {

TTIResultViewModel::TTIResultViewModel(TextToImageDetail detail,
                                       std::shared_ptr<GenerateImageFromPromptProtocol> generateImageFromPrompt,
                                       std::shared_ptr<GenerateImageUsingUnclipProtocol> generateImageUsingUnclip,
                                       std::shared_ptr<GenerateVariationProtocol> generateImageUsingVariate,
                                       std::shared_ptr<EnhanceImageProtocol> enhanceImage,
                                       std::shared_ptr<FacefixImageProtocol> facefixImage,
                                       std::shared_ptr<GenerateImageUsingRemixProtocol> generateImageFromRemix,
                                       std::shared_ptr<LocalImagesManager> localImagesManager, HomeViewModel& home,
                                       AnalyticalManager& analytics)
    : generateImageFromPrompt(std::move(generateImageFromPrompt))
    , generateImageUsingUnclip(std::move(generateImageUsingUnclip))
    , generateImageUsingVariate(std::move(generateImageUsingVariate))
    , enhanceImage(std::move(enhanceImage))
    , facefixImage(std::move(facefixImage))
    , generateImageFromRemix(std::move(generateImageFromRemix))
    , localImagesManager(std::move(localImagesManager))
    , detailObjectManager(std::move(detail))
    , m_home(home)
    , m_analytics(analytics)
{
}

// Building through make_shared is what makes weak_from_this and shared_from_this work; on an
// object without a shared owner the first gives an empty pointer and the second throws.
std::shared_ptr<TTIResultViewModel> TTIResultViewModel::make(TextToImageDetail detail, Container& container)
{
    return std::make_shared<TTIResultViewModel>(
        std::move(detail), container.require<GenerateImageFromPromptProtocol>(),
        container.require<GenerateImageUsingUnclipProtocol>(), container.require<GenerateVariationProtocol>(),
        container.require<EnhanceImageProtocol>(), container.require<FacefixImageProtocol>(),
        container.require<GenerateImageUsingRemixProtocol>(), container.require<LocalImagesManager>(),
        HomeViewModel::shared(), AnalyticalManager::shared());
}

// Gives a seed from 1 to maximum, both included, so zero is never drawn. A maximum of 0 is raised
// to 1 to keep the range valid, and the result is then 1.
quint64 TTIResultViewModel::drawSeed(quint64 maximum)
{
    // The distribution rejects rather than folds, so every value is equally likely.
    std::uniform_int_distribution<quint64> range(1, std::max<quint64>(1, maximum));
    return range(*QRandomGenerator::system());
}

// Passing a null lifetime means the delegate is used without a guard, and the caller must then
// clear it before it dies.
void TTIResultViewModel::setDelegate(TTIResultViewModelDelegate* delegate, QObject* lifetime)
{
    m_delegate = delegate;
    m_delegateGuarded = lifetime != nullptr;
    m_delegateLifetime = lifetime;
}

TTIResultViewModelDelegate* TTIResultViewModel::delegate() const
{
    // The flag tells a delegate that never had a guard from one whose guard has gone, as the
    // lifetime pointer is null in both cases.
    if (m_delegateGuarded && !m_delegateLifetime) return nullptr;
    return m_delegate;
}

void TTIResultViewModel::generateArt()
{
    isEnhance = false;
    // A reference, so the seed drawn below is written into the shared detail before the request
    // takes its copy. With a fixed seed enabled but none set, the first run draws one and later
    // runs keep it. A seed of 42 without the fixed setting is replaced on every run.
    TextToImageDetail& job = detailObjectManager.detailObject;
    if (!(job.seed && job.isFixedSeedEnabled)) {
        // A guided request carries a signed seed, a plain one an unsigned seed.
        job.seed = drawSeed(job.unclipImage ? quint64(std::numeric_limits<qint64>::max())
                                            : std::numeric_limits<quint64>::max());
    }
    // Logged before the request goes out, because isFirstCall, which picks the event, is cleared
    // when the result arrives.
    logGenerateEvent();
    if (job.unclipImage)
        generateWithReferenceImage();
    else
        generateFromPrompt();
}

void TTIResultViewModel::logGenerateEvent()
{
    if (isFirstCall)
        m_analytics.logEvent(QStringLiteral("Generate"), QStringLiteral("Text_to_Image_Home"));
    else
        m_analytics.logEvent(QStringLiteral("Generate_More"), QStringLiteral("Text_to_Image_result_screen"));
}

// Wraps a member handler so that a pending request does not keep the view model alive. If it has
// gone by the time of the reply, the result is dropped; otherwise the locked pointer holds it
// until the handler returns.
ImageCompletion TTIResultViewModel::weakCompletion(void (TTIResultViewModel::*handler)(ImageResult))
{
    return [weak = weak_from_this(), handler](ImageResult result) {
        if (auto self = weak.lock()) (self.get()->*handler)(std::move(result));
    };
}

void TTIResultViewModel::generateFromPrompt()
{
    imageRequestType = TTIRequestType::generateArt;
    showProcessing = true;
    const TextToImageDetail job = detailObjectManager.detailObject;
    generateImageFromPrompt->execute(job, weakCompletion(&TTIResultViewModel::handleGenerationResult));
}

// Needs unclipImage to be set, as it is dereferenced without a test; generateArt comes here only
// when it is.
void TTIResultViewModel::generateWithReferenceImage()
{
    imageRequestType = TTIRequestType::generateArt;
    showProcessing = true;
    const TextToImageDetail job = detailObjectManager.detailObject;
    generateImageUsingUnclip->execute(job, *job.unclipImage, weakCompletion(&TTIResultViewModel::handleGenerationResult));
}

void TTIResultViewModel::handleGenerationResult(ImageResult result)
{
    showProcessing = false;
    TextToImageDetail& job = detailObjectManager.detailObject;
    if (result.isFailure()) {
        error = result.error();
    } else {
        // High resolution switched on for one generation only does not carry over to the next.
        if (!m_home.HighResActiveForSession && m_home.isFirstTimeToggleUpdated) job.high_res_results = 0;

        TTIResultViewModelDelegate* screen = delegate();
        // Nothing is saved when the screen has gone. The optional stays empty if saving fails, and
        // the picture is then not added to a collection.
        const auto fileName = screen ? localImagesManager->saveImage(result.value()) : std::nullopt;
        ResultCollectionsComponentProtocol* component = screen ? screen->collectionsChildViewController() : nullptr;
        if (fileName && component) {
            // A result that finds no collection to join opens one rather than being lost.
            const bool newCollection = job.prompt != detailObjectManager.originalObject.prompt || isFirstCall
                                       || !component->currentCollectionIndex();
            // After a run with "a cat", another run with the same prompt joins the current
            // collection, while "a dog" opens a new one. The action buttons are updated only for a
            // new collection.
            if (newCollection) {
                addNewResultCollectionForTextToImage(*fileName, job, *component);
                screen->refreshBottomInput();
                screen->updateActionButtons();
            } else {
                addResultToCurrentCollectionForTextToImage(*fileName, job, *component);
                screen->refreshBottomInput();
            }
        }
    }
    // Both lines run after a failure too. If the very first generation fails, the retry no longer
    // counts as the first call and opens its collection because there is no current index.
    detailObjectManager.originalObject = detailObjectManager.detailObject;
    isFirstCall = false;
}

void TTIResultViewModel::addNewResultCollectionForTextToImage(const QString& fileName, const TextToImageDetail& job,
                                                              ResultCollectionsComponentProtocol& component)
{
    const ImagesCollectionData collection = ImagesCollectionData::init(ImageDataWrapper{ImageProvider::init(fileName), job});
    ResultCollectionsComponentDataSource& provider = component.collectionsDataProvider();
    // The order of steps matters: the collection goes to the front of the data, then the row is
    // reloaded from it, and only then can scrolling to the first page land on the new picture.
    provider.modifyImageCollections([&](QList<ImagesCollectionData>& collections) { collections.prepend(collection); });
    component.reloadCollectionRow(collection);
    if (!provider.imageCollections().isEmpty()) component.scrollPreviewToFirstPage(true);
}

void TTIResultViewModel::addResultToCurrentCollectionForTextToImage(const QString& fileName,
                                                                    const TextToImageDetail& job,
                                                                    ResultCollectionsComponentProtocol& component)
{
    component.insertImageInCurrentCollection(ImageDataWrapper{ImageProvider::init(fileName), job});
}

// Style, steps and cfg come from the current job, while both prompts and the strength come from
// variationData. The alteration value is passed on unscaled, so 0.7 is sent as strength 0.7.
void TTIResultViewModel::variate(const Image& image, const VariationData& variationData)
{
    m_analytics.logEventOnce(QStringLiteral("Variate"));
    const TextToImageDetail& job = detailObjectManager.detailObject;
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
    // Unlike the other requests this one holds a strong pointer, so the view model lives until the
    // callback is released. The variation data is copied because the reference may be gone by
    // then.
    generateImageUsingVariate->execute(detail, [self = shared_from_this(), variationData](ImageResult result) {
        self->handleVariationResult(std::move(result), variationData);
    });
}

void TTIResultViewModel::handleVariationResult(ImageResult result, const VariationData& variationData)
{
    showProcessing = false;
    if (result.isFailure()) {
        Diagnostics::log(QStringLiteral("handleVariationResult"), result.error().errorDescription());
        error = result.error();
        return;
    }
    if (TTIResultViewModelDelegate* screen = delegate()) {
        if (const auto fileName = localImagesManager->saveImage(result.value())) {
            if (ResultCollectionsComponentProtocol* component = screen->collectionsChildViewController()) {
                // The provider carries the variation data, so the picture keeps the prompts it was
                // made from beside the job it belongs to.
                component->insertImageInCurrentCollection(
                    ImageDataWrapper{ImageProvider::init(*fileName, variationData), detailObjectManager.detailObject});
            }
        }
    }
    // Reached only after a success. If the prompt was edited from A to B before this, the snapshot
    // now holds B, so the next generation with B no longer counts as a changed prompt.
    detailObjectManager.originalObject = detailObjectManager.detailObject;
}

void TTIResultViewModel::enhance(const Image& image)
{
    // Stays set through later variations, face fixes and remixes; generateArt is what clears it
    // here.
    isEnhance = true;
    imageRequestType = TTIRequestType::enhanceImage;
    showProcessing = true;
    enhanceImage->execute(image, weakCompletion(&TTIResultViewModel::handleEnhanceResult));
}

void TTIResultViewModel::handleEnhanceResult(ImageResult result)
{
    showProcessing = false;
    if (result.isFailure()) {
        error = result.error();
        return;
    }
    if (TTIResultViewModelDelegate* screen = delegate()) screen->enhanceDidFinish(result.value());
}

// Takes two callbacks: the first tells whether a face was found and starts the dialog's timer, the
// second brings the finished picture. showProcessing is left alone, as the dialog shows the
// progress instead.
void TTIResultViewModel::faceFix(const Image& image)
{
    imageRequestType = TTIRequestType::faceFix;
    const std::weak_ptr<TTIResultViewModel> weak = weak_from_this();
    facefixImage->execute(
        image,
        [weak](bool faceFound) {
            auto self = weak.lock();
            TTIResultViewModelDelegate* screen = self ? self->delegate() : nullptr;
            if (!screen) return;
            // Without a face only the screen is told, and no timer is started.
            if (!faceFound) return screen->faceDetectionDidFinish(false);
            if (FaceFixProcessingDialogProtocol* dialog = screen->faceFixDialogVC()) {
                dialog->setIsFaceFound(true);
                // The dialog keeps the timer, so a tick never outlives it.
                dialog->setTimer(RepeatingTimer::scheduledTimer(FaceFixProcessingDialogProtocol::stepInterval, true,
                                                                [dialog] { dialog->onTimeCycleCompletion(); }));
            }
        },
        weakCompletion(&TTIResultViewModel::handleFaceFixResult));
}

void TTIResultViewModel::handleFaceFixResult(ImageResult result)
{
    if (result.isFailure()) {
        error = result.error();
        return;
    }
    TTIResultViewModelDelegate* screen = delegate();
    FaceFixProcessingDialogProtocol* dialog = screen ? screen->faceFixDialogVC() : nullptr;
    if (!dialog) return;
    // The picture is handed over only after the dialog has closed. View model and delegate are
    // looked up afresh, because either may have gone meanwhile, and the picture travels in the
    // closure by value.
    dialog->dismissDialog(true, [weak = weak_from_this(), image = result.value()] {
        auto self = weak.lock();
        if (TTIResultViewModelDelegate* screen = self ? self->delegate() : nullptr) screen->faceFixDidFinish(image);
    });
}

void TTIResultViewModel::remixImage(const ImageRemixDetail& detail)
{
    imageRequestType = TTIRequestType::imageRemix;
    showProcessing = true;
    // Only the yes or no is kept for the reply, so the closure does not hold a copy of the whole
    // request and its picture.
    generateImageFromRemix->execute(detail, [weak = weak_from_this(), hasOriginal = detail.originalImage.has_value()](
                                                ImageResult result) {
        if (auto self = weak.lock()) self->handleRemixResult(std::move(result), hasOriginal);
    });
}

void TTIResultViewModel::handleRemixResult(ImageResult result, bool hasOriginalImage)
{
    showProcessing = false;
    // Every failure of a remix reads as a failed processing, whatever the reply said.
    if (result.isFailure()) {
        error = OrnivelError::ResponseError();
        return;
    }
    // A remix sent without an original picture ends here: the processing state is lowered, but the
    // screen is not called.
    if (!hasOriginalImage) return;
    if (TTIResultViewModelDelegate* screen = delegate()) screen->remixDidFinish(result.value());
}

} // namespace ornivel
