/*
 * Takes the replies of generation, upscale and face-fix requests and turns each into published
 * state or a call on the result screen. A generated picture is stored through keep and then placed
 * into the screen's collections, while upscaled and face-fixed pictures are handed to the screen
 * itself. Replies may come late, so the completions first test the m_alive token and then ask
 * resultDelegate for the screen anew instead of remembering it. Failures are published through
 * error. A generation reply also settles isFirstCall, which logGenerateMore reads to choose its
 * event.
 */
#include "features/blocks/result_core/ResultViewModelCore.h"

#include "data/storage/LocalImagesManager.h"
#include "features/blocks/enhance/EnhanceImageProtocol.h"
#include "features/blocks/enhance/FaceFixProcessingDialogProtocol.h"
#include "features/blocks/enhance/FacefixImageProtocol.h"
#include "features/blocks/results/ResultCollectionsComponentProtocol.h"
#include "features/blocks/result_core/ResultViewModelDelegate.h"
#include "ui/analytics/AnalyticalManager.h"

#include <QRandomGenerator>

#include <algorithm>
#include <random>

namespace ornivel {

// The collaborators are shared, but analytics is kept as a reference and must outlive this view
// model.
ResultViewModelCore::ResultViewModelCore(ResultRequestEvents events, std::shared_ptr<EnhanceImageProtocol> enhanceImage,
                                         std::shared_ptr<FacefixImageProtocol> facefixImage,
                                         std::shared_ptr<LocalImagesManager> localImagesManager, AnalyticalManager& analytics)
    : events(std::move(events))
    , enhanceImage(std::move(enhanceImage))
    , facefixImage(std::move(facefixImage))
    , localImagesManager(std::move(localImagesManager))
    , analytics(analytics)
{
}

// Destroying the members releases m_alive, and from then on pending completions find their weak
// pointer expired and do nothing.
ResultViewModelCore::~ResultViewModelCore() = default;

// Zero is never drawn. A maximum of 0 is raised to 1, because the distribution needs its upper
// bound to be no less than its lower one; drawSeed(0) therefore returns 1.
quint64 ResultViewModelCore::drawSeed(quint64 maximum)
{
    // The distribution rejects rather than folds, so every value is equally likely.
    std::uniform_int_distribution<quint64> range(1, std::max<quint64>(1, maximum));
    return range(*QRandomGenerator::system());
}

// Changes the caller's seed in place: 42 stays 42 when fixed, 42 is replaced when not fixed, and
// an empty seed is filled in both cases.
void ResultViewModelCore::settleSeed(std::optional<quint64>& seed, bool isFixedSeed)
{
    if (seed && isFixedSeed) return;
    seed = drawSeed();
}

// Only reads isFirstCall. Until a reply clears it, a repeated call logs the first event again.
void ResultViewModelCore::logGenerateMore()
{
    if (isFirstCall)
        analytics.logEvent(events.firstEvent, events.firstTouchPoint);
    else
        analytics.logEvent(events.laterEvent, events.laterTouchPoint);
}

void ResultViewModelCore::setResultDelegate(ResultViewModelDelegate* delegate, QObject* lifetime)
{
    m_delegate = delegate;
    // Recorded separately because a null QPointer alone cannot tell a delegate that never had a
    // lifetime object from one whose object has been destroyed.
    m_delegateGuarded = lifetime != nullptr;
    m_delegateLifetime = lifetime;
}

ResultViewModelDelegate* ResultViewModelCore::resultDelegate() const
{
    if (m_delegateGuarded && !m_delegateLifetime) return nullptr;
    return m_delegate;
}

ImageCompletion ResultViewModelCore::guarded(std::function<void(ImageResult)> handler) const
{
    // The lock holds only the token, not the view model. That is enough because all of this runs
    // on the main thread, so the view model cannot go between the test and the start of the
    // handler.
    return [alive = std::weak_ptr<char>(m_alive), handler = std::move(handler)](ImageResult result) {
        if (alive.lock()) handler(std::move(result));
    };
}

// Replaces the failure by ResponseError only when all three conditions hold. A settings fault is
// always published as it is, even for an upscale or face fix, so the user can be told what to
// correct.
void ResultViewModelCore::publishFailure(const OrnivelError& failure, bool customization)
{
    const bool asResponseError = customization && events.customizationFailuresAsResponseError && !failure.isSettingsFault();
    error = asResponseError ? OrnivelError::ResponseError() : failure;
}

void ResultViewModelCore::handleGenerationReply(ImageResult result, bool wantsNewCollection,
                                                const ImageSettingsProvidable& settings)
{
    showProcessing = false;
    if (result.isFailure()) {
        if (events.failureEndsFirstCall) isFirstCall = false;
        error = result.error();
        return;
    }
    // A picture ends the first run whether or not it can be kept; the first one opens a collection.
    const bool firstResult = isFirstCall;
    isFirstCall = false;
    placeGeneratedImage(result.value(), wantsNewCollection || firstResult, settings);
}

void ResultViewModelCore::placeGeneratedImage(const Image& image, bool wantsNewCollection, const ImageSettingsProvidable& settings)
{
    ResultViewModelDelegate* screen = resultDelegate();
    ResultCollectionsComponentProtocol* component = screen ? screen->collectionsChildViewController() : nullptr;
    if (!component) return; // the screen is gone: nobody to show the result to
    // Stored only after the component has been found, so a reply for a screen that has gone writes
    // no file.
    const std::optional<QString> fileName = keep(image);
    if (!fileName) {
        error = OrnivelError::ResponseError();
        return;
    }
    // A result that finds no collection to join opens one rather than being lost.
    const ImageDataWrapper wrapper{ImageProvider::init(*fileName), settings};
    if (wantsNewCollection || !component->currentCollectionIndex()) {
        const ImagesCollectionData collection = ImagesCollectionData::init(wrapper);
        ResultCollectionsComponentDataSource& provider = component->collectionsDataProvider();
        // The new collection goes to the front: with two collections already there it becomes
        // index 0 and they move to 1 and 2. The list changes before the row is reloaded, and the
        // preview then scrolls to the first page, where the new collection now is.
        provider.modifyImageCollections([&](QList<ImagesCollectionData>& collections) { collections.prepend(collection); });
        component->reloadCollectionRow(collection);
        if (!provider.imageCollections().isEmpty()) component->scrollPreviewToFirstPage(true);
        screen->refreshBottomInput();
        screen->updateActionButtons();
    } else {
        component->insertImageInCurrentCollection(wrapper);
        screen->refreshBottomInput();
    }
    screen->generatedPictureArrived();
}

std::optional<QString> ResultViewModelCore::keep(const Image& image)
{
    std::optional<LocalImagesManager::KeptImage> kept = localImagesManager->keepImage(image);
    if (!kept) return std::nullopt;
    // Paid for and shown from memory: what went wrong is said, nothing is asked for again.
    if (kept->notStored) notKept = kept->notStored;
    return kept->fileName;
}

// Both flags are set before the request starts. If the completion ran at once, setting
// showProcessing afterwards would leave it on after the work had ended.
void ResultViewModelCore::enhance(const Image& image)
{
    isEnhance = true;
    showProcessing = true;
    enhanceImage->execute(image, guarded([this](ImageResult result) { handleEnhanceReply(std::move(result)); }));
}

// Processing is switched off before the outcome is looked at, so it ends on failure and also when
// the screen has gone.
void ResultViewModelCore::handleEnhanceReply(ImageResult result)
{
    showProcessing = false;
    if (result.isFailure()) return publishFailure(result.error(), true);
    if (ResultViewModelDelegate* screen = resultDelegate()) screen->enhanceDidFinish(result.value());
}

// Runs in two stages: the first callback reports whether a face was found and starts the dialog's
// timer, the second brings the picture. It leaves showProcessing alone, since the dialog shows the
// progress.
void ResultViewModelCore::faceFix(const Image& image)
{
    const std::weak_ptr<char> alive = m_alive;
    facefixImage->execute(
        image,
        [this, alive](bool faceFound) {
            // The token is tested first because resultDelegate reads members of this view model.
            // The test is written out here since guarded only wraps completions that take an
            // ImageResult.
            ResultViewModelDelegate* screen = alive.lock() ? resultDelegate() : nullptr;
            if (!screen) return;
            if (!faceFound) return screen->faceDetectionDidFinish(false);
            if (FaceFixProcessingDialogProtocol* dialog = screen->faceFixDialogVC()) {
                dialog->setIsFaceFound(true);
                // The dialog keeps the timer, so a tick never outlives it.
                dialog->setTimer(RepeatingTimer::scheduledTimer(FaceFixProcessingDialogProtocol::stepInterval, true,
                                                                [dialog] { dialog->onTimeCycleCompletion(); }));
            }
        },
        guarded([this](ImageResult result) { handleFaceFixReply(std::move(result)); }));
}

void ResultViewModelCore::handleFaceFixReply(ImageResult result)
{
    if (result.isFailure()) return publishFailure(result.error(), true);
    ResultViewModelDelegate* screen = resultDelegate();
    FaceFixProcessingDialogProtocol* dialog = screen ? screen->faceFixDialogVC() : nullptr;
    if (!dialog) return; // the dialog was closed: the fix is no longer wanted
    // The picture is delivered only after the dialog has been dismissed. The view model or the
    // screen may go in the meantime, so the token is tested and the delegate looked up a second
    // time, and the picture is held by the closure itself.
    dialog->dismissDialog(true, [this, alive = std::weak_ptr<char>(m_alive), image = result.value()] {
        if (!alive.lock()) return;
        if (ResultViewModelDelegate* screen = resultDelegate()) screen->faceFixDidFinish(image);
    });
}

} // namespace ornivel
