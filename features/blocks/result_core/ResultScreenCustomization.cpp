// The customisations of a result picture and the feedback sheet, for every result screen.
#include "features/blocks/result_core/ResultScreenCore.h"

#include "data/storage/LocalImagesManager.h"
#include "features/blocks/enhance/FaceFixProcessingDialogProtocol.h"
#include "features/blocks/enhance/facefix/FaceFixProcessingDialogViewController.h"
#include "features/blocks/enhance/facefix/NoFaceDetectedPopupViewController.h"
#include "features/blocks/result_core/FeedbackSheet.h"
#include "features/blocks/results/CustomizeResultBottomSheetViewController.h"
#include "features/blocks/results/ProgressViewController.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/result_core/ResultViewModelCore.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/analytics/AnalyticalManager.h"

#include <QVariant>

namespace ornivel {

// Points into the view model's own member without owning it, so the pointer is good only as long
// as that view model lives. Test it for null before binding to it.
Published<bool>* ResultScreenCore::processingSource()
{
    ResultViewModelCore* model = resultViewModel();
    return model ? &model->showProcessing : nullptr;
}

Published<std::optional<OrnivelError>>* ResultScreenCore::errorSource()
{
    ResultViewModelCore* model = resultViewModel();
    return model ? &model->error : nullptr;
}

// Null in two cases: there is no view model, or the view model holds no files manager. The view
// model keeps ownership.
LocalImagesManager* ResultScreenCore::resultFiles()
{
    ResultViewModelCore* model = resultViewModel();
    return model ? model->localImagesManager.get() : nullptr;
}

ResultCollectionsComponentProtocol* ResultScreenCore::collectionsChildViewController() { return &collectionsComponent(); }

// Null while m_faceFixDialog is empty, since a dynamic_cast of a null pointer yields null.
// closeFaceFixDialog and faceFixDidFinish empty it, so fetch the pointer anew for each step
// instead of keeping it.
FaceFixProcessingDialogProtocol* ResultScreenCore::faceFixDialogVC()
{
    return dynamic_cast<FaceFixProcessingDialogProtocol*>(m_faceFixDialog.get());
}

void ResultScreenCore::didRequestCustomizationOf(ResultCollectionsComponentViewController&, const Image& image,
                                                 bool isUpscaleApplied, bool isFacefixApplied, bool isImageRemixApplied,
                                                 std::optional<ResultCustomizationType> showResetOn,
                                                 CustomizationCompletion completion)
{
    AnalyticalManager::shared().logEventOnce(m_traits.customizeEvent);
    // Picture and completion are put aside before the sheet exists, because the chosen row runs
    // only after the sheet has gone and reads both from these members. The next customise request
    // overwrites them.
    imageToCustomize = image;
    customizeImageCompletionHolder = std::move(completion);
    auto sheet = Storyboard(QString::fromLatin1(CustomizeResultBottomSheetViewController::kStoryboard))
                     .instantiate<CustomizeResultBottomSheetViewController>(
                         QString::fromLatin1(CustomizeResultBottomSheetViewController::kIdentifier));
    if (!sheet) return;
    sheet->configuration = CustomizeResultBottomSheetViewController::Configuration{isUpscaleApplied, isFacefixApplied,
                                                                                   isImageRemixApplied, showResetOn};
    sheet->delegate.reset(this);
    sheet->isRemixHidden = m_traits.isRemixRowHidden;
    sheet->present(*this);
}

void ResultScreenCore::applyCustomization(CustomizeableSettingType type, CustomizeResultBottomSheetViewController& sheet)
{
    // The dismissal ends later, when the screen may already be destroyed; the QPointer is null by
    // then and the choice is dropped. sendJob refuses the row if another job is under way.
    QPointer<ResultScreenCore> self(this);
    sheet.dismiss(true, [self, type] {
        if (self) self->sendJob([self, type] { self->applyCustomization(type); });
    });
}

void ResultScreenCore::resetCustomization(CustomizeableSettingType, CustomizeResultBottomSheetViewController& sheet)
{
    // Undone on the spot by the collections component for its selected picture: no request is
    // sent, so neither sendJob nor the pending completions are involved.
    collectionsComponent().resetSelectedImageCustomization();
    sheet.dismiss(true);
}

void ResultScreenCore::applyCustomization(CustomizeableSettingType row)
{
    switch (row) {
    case CustomizeableSettingType::FaceFix:
        AnalyticalManager::shared().logEventOnce(m_traits.faceFixEvent);
        startFaceFix();
        break;
    case CustomizeableSettingType::Upscale:
        AnalyticalManager::shared().logEventOnce(m_traits.upscaleEvent);
        enhanceImageToCustomize();
        break;
    case CustomizeableSettingType::ImageRemix: customizeWithRemix(); break;
    }
}

// The default sends no request and holds no completion; it only writes a diagnostic line.
void ResultScreenCore::customizeWithRemix() { Diagnostics::log(QStringLiteral("applyCustomization"), QStringLiteral("not implemented")); }

void ResultScreenCore::holdCustomization(ResultCustomizationType type, CustomizationCompletion completion)
{
    // Appending keeps the entries in the order of their requests, and storeCustomizationResult
    // searches from the front, so of two entries of one type the older is served first.
    m_pendingCustomizations.push_back({type, std::move(completion)});
}

void ResultScreenCore::enhanceImageToCustomize()
{
    if (!imageToCustomize) return;
    if (progressVC) progressVC->progressType = ProgressType::Enhance;
    if (!resultViewModel()) return;
    const Image picture = *imageToCustomize;
    // Held before the request is sent, so that enhanceDidFinish finds the entry whenever the
    // picture comes.
    holdCustomization(ResultCustomizationType::upscale, customizeImageCompletionHolder);
    QPointer<ResultScreenCore> self(this);
    // The retry carries its own copies of the picture and the completion, as the members may
    // belong to a later customise request by then. It holds the completion again because each run
    // needs an entry of its own to consume.
    beginRequest([self, picture, completion = customizeImageCompletionHolder] {
        ResultViewModelCore* model = self ? self->resultViewModel() : nullptr;
        if (!model) return;
        self->holdCustomization(ResultCustomizationType::upscale, completion);
        model->enhance(picture);
    });
    resultViewModel()->enhance(picture);
}

void ResultScreenCore::startFaceFix()
{
    if (!imageToCustomize) return;
    m_faceFixDialog = FaceFixProcessingDialogViewController::instantiate();
    // The storyboard may yield no controller; the dialog is then built directly, so there is one
    // to present either way.
    if (!m_faceFixDialog) m_faceFixDialog = std::make_shared<FaceFixProcessingDialogViewController>();
    present(m_faceFixDialog, true);
    if (!resultViewModel()) return;
    const Image picture = *imageToCustomize;
    holdCustomization(ResultCustomizationType::facefix, customizeImageCompletionHolder);
    QPointer<ResultScreenCore> self(this);
    // Repeating goes through the whole of startFaceFix, which presents a new dialog and holds a
    // new entry. The picture is put back first because startFaceFix reads it from
    // imageToCustomize.
    beginRequest([self, picture] {
        if (!self) return;
        self->imageToCustomize = picture;
        self->startFaceFix();
    });
    resultViewModel()->faceFix(picture);
}

void ResultScreenCore::closeFaceFixDialog(std::function<void()> then)
{
    FaceFixProcessingDialogProtocol* dialog = faceFixDialogVC();
    // The member is emptied at once, yet the dialog must outlive its dismissal: this reference,
    // captured by the closure below, keeps the object behind the raw pointer alive until then.
    std::shared_ptr<ViewController> keep = m_faceFixDialog;
    m_faceFixDialog.reset();
    // No picture will come for this face fix, so the entry added last is taken back. Left in
    // place, it would be found first by the next face fix, whose picture would then go to the
    // wrong completion.
    if (!m_pendingCustomizations.empty()) m_pendingCustomizations.pop_back();
    if (!dialog) {
        if (then) then();
        return;
    }
    dialog->setTimer(nullptr);
    dialog->dismissDialog(true, [keep, then = std::move(then)] {
        if (then) then();
    });
}

// A found face starts the repeating timer that moves the dialog through its steps while the
// request goes on. Without a face the dialog is closed, and the popup follows only once the
// dismissal has ended.
void ResultScreenCore::faceDetectionDidFinish(bool faceFound)
{
    FaceFixProcessingDialogProtocol* dialog = faceFixDialogVC();
    if (dialog) dialog->setIsFaceFound(faceFound);
    if (faceFound) {
        if (dialog)
            dialog->setTimer(RepeatingTimer::scheduledTimer(FaceFixProcessingDialogProtocol::stepInterval, true,
                                                            [dialog] { dialog->onTimeCycleCompletion(); }));
        return;
    }
    QPointer<ResultScreenCore> self(this);
    closeFaceFixDialog([self] {
        if (self) self->showNoFaceDetectedPopup();
    });
}

void ResultScreenCore::showNoFaceDetectedPopup()
{
    std::shared_ptr<NoFaceDetectedPopupViewController> popup = NoFaceDetectedPopupViewController::instantiate();
    if (!popup) popup = std::make_shared<NoFaceDetectedPopupViewController>();
    popup->delegate.reset(this);
    present(popup, true);
}

// Nothing else to undo here: closeFaceFixDialog dropped the pending entry before the popup was
// shown.
void ResultScreenCore::noFaceDetectedPopupDidCancel(NoFaceDetectedPopupViewController& popup) { popup.dismiss(true); }

void ResultScreenCore::noFaceDetectedPopupDidRetry(NoFaceDetectedPopupViewController& popup)
{
    QPointer<ResultScreenCore> self(this);
    // The face fix starts after the popup has gone, since it presents a dialog of its own. It
    // takes the picture and completion still held in imageToCustomize and
    // customizeImageCompletionHolder.
    popup.dismiss(true, [self] {
        if (self) self->startFaceFix();
    });
}

void ResultScreenCore::storeCustomizationResult(const Image& image, ResultCustomizationType type)
{
    ResultViewModelCore* model = resultViewModel();
    if (!model || !model->localImagesManager) return;
    // The completion of the request that made this picture, not of a later customise request.
    CustomizationCompletion completion;
    // Takes the oldest entry of this type and leaves the others. With upscale A and face fix B
    // pending, a face-fix picture skips A, takes B, and A stays for its own result. The loop must
    // end after the erase, which invalidates the iterator.
    for (auto it = m_pendingCustomizations.begin(); it != m_pendingCustomizations.end(); ++it) {
        if (it->type != type) continue;
        completion = it->completion;
        m_pendingCustomizations.erase(it);
        break;
    }
    const std::optional<QString> fileName = model->keep(image);
    // When the picture could not be kept there is no file name to hand over: the completion is not
    // called, and its entry is already gone.
    if (!fileName) return;
    if (completion) completion(fileName, type);
}

void ResultScreenCore::faceFixDidFinish(const Image& image)
{
    // Only the reference is released. closeFaceFixDialog would not do here, as it removes the
    // newest pending entry, the one the next call may need.
    m_faceFixDialog.reset();
    storeCustomizationResult(image, ResultCustomizationType::facefix);
}

void ResultScreenCore::enhanceDidFinish(const Image& image) { storeCustomizationResult(image, ResultCustomizationType::upscale); }

void ResultScreenCore::didRequestFeedbackFor(ResultCollectionsComponentViewController&, const Image& image,
                                             FeedbackCompletion completion)
{
    AnalyticalManager::shared().logEventOnce(m_traits.feedbackEvent);
    // Stored before the sheet is made, so the completion is in place when the sheet reports a
    // rating through feedbackViewController.
    storeFeedbackHandler(image, std::move(completion));
    auto sheet = Storyboard(QStringLiteral("Feedback")).instantiate(QStringLiteral("FeedbackViewController"));
    if (!sheet) return;
    sheet->setProperty("feature", m_traits.feedbackFeature);
    sheet->setProperty("image", QVariant::fromValue(image));
    // Runs after the feature and picture are set and before the sheet is presented, so an override
    // can add to these properties or replace them.
    fillFeedbackSheet(*sheet);
    // The storyboard hands out a plain view controller; one that is not a FeedbackSheet is still
    // presented, but without a delegate.
    if (auto* feedback = dynamic_cast<FeedbackSheet*>(sheet.get())) feedback->setFeedbackDelegate(this);
    sheet->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    sheet->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    present(sheet, true);
}

void ResultScreenCore::fillFeedbackSheet(ViewController&) {}

void ResultScreenCore::feedbackViewController(FeedbackSheet& sheet, bool didFinishWithSecondOption)
{
    const std::optional<Image> image = sheet.ratedImage();
    // A sheet without a rated picture has no completion to look up, so its answer ends here.
    if (image) feedbackDidFinish(*image, didFinishWithSecondOption);
}

} // namespace ornivel
