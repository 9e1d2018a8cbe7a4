/*
 * Connects the shared job form to the inpainting view model. Pictures come in from the photo lab
 * through photoLabDidFinish, settings through the advanced sheet's callbacks, and showResult hands
 * a copy of the job to the result screen. That screen can give a job back through loadDetail,
 * which only stores it; the next viewWillAppear brings the controls in line with it.
 */
#include "features/roads/inpainting/input/IPSingleViewController.h"

#include "data/config/StandardDefaults.h"
#include "features/roads/inpainting/IPResultViewModel.h"
#include "features/roads/inpainting/advanced/IPAdvanceSheetConfigurable.h"
#include "features/roads/inpainting/result/IPResultViewController.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/blocks/image_import/ImageImportView.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/controls/SeedView.h"
#include "platform/core/Diagnostics.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/home/HomeViewModel.h"
#include "ui/photolab/PhotoLabOpening.h"
#include "ui/style/ImageHelpers.h"
#include "ui/style/ViewTree.h"

namespace ornivel {

namespace {

// The feature-specific values the shared form core works with. advanceUsage is a pointer to a
// member, so it names which HomeViewModel field to use without holding an object.
const ImageJobFormTraits kInpaintingForm{
    .feature = FeatureType::inPainting,
    .isRemix = false,
    .advanceSettingsName = QStringLiteral("advanceSettingView"),
    .uploadEvent = QStringLiteral("Inpainting_Upload_Image"),
    .generatePromptEvent = QStringLiteral("Inpainting_Generate_Prompt_Using_Image"),
    .cfgEvent = QStringLiteral("Inpainting_CFG_scale"),
    .generateSource = QStringLiteral("Inpainting_Home"),
    .advanceUsage = &HomeViewModel::IPAdvanceUsage,
};

} // namespace

IPSingleViewController::IPSingleViewController()
    : ImageJobFormCore(kIdentifier, kInpaintingForm)
{
    InpaintingDetail& job = viewModel.IPDetailObject;
    // The form core receives addresses of fields inside viewModel, so IPDetailObject must be
    // changed by assignment, as loadDetail does, and never moved elsewhere. The view model is a
    // member and is already constructed when this body runs.
    bindJob({&job.prompt, &job.image, &job.seed, &job.cfg, &job.negative_prompt, &job.isFixedSeed,
             &viewModel.explicitDetectedWords});
}

IPSingleViewController::~IPSingleViewController() = default;

void IPSingleViewController::setupExtraControls()
{
    // The panel's own invitation speaks of remix.
    imageImportView()->uploadLabel()->setText(localized(QStringLiteral("Upload an image to paint on")));
}

void IPSingleViewController::viewWillAppear(bool)
{
    // Runs on every appearance, because the job may have been replaced by loadDetail while another
    // screen was in front. The job is applied first so that the refreshes below read current
    // values.
    viewModel.applyDetail(viewModel.IPDetailObject);
    refreshAdvancedSettingViews();
    updateImagePreview();
    showUsage(HomeViewModel::shared().IPAdvanceUsage);
    updateSettingsVisibility();
}

void IPSingleViewController::updateSettingsVisibility()
{
    // Visibility comes from the stored defaults and not from the job, so a hidden setting still
    // keeps its value in the job.
    const StandardDefaults& defaults = StandardDefaults::shared();
    negativePromptView()->setVisible(defaults.ipnegativePromptVisible());
    cfgView()->setVisible(defaults.ipcfgVisible());
    seedView()->setVisible(defaults.ipseedVisible());
}

void IPSingleViewController::refreshAdvancedSettingViews() { showJobValues(); }

void IPSingleViewController::updateImagePreview()
{
    // The work is queued, so it sees the view model as it is when the block runs, not when this
    // was called. Without a mask the preview is left untouched; with a mask but no picture it is
    // cleared.
    MainQueue::async(this, [this] {
        if (!viewModel.mask()) return;
        const std::optional<Image> image = viewModel.image();
        imageImportView()->setImage(image ? ImageHelpers::overlaid(*image, *viewModel.mask()) : std::nullopt);
    });
}

void IPSingleViewController::openPhotoLab(bool newImage)
{
    logOnce(traits().uploadEvent);
    PhotoLabRequest request;
    request.parent = PhotoLabParent::inPaint;
    // A new image starts the lab with no dataset. Otherwise the picture as picked, its crop and
    // the mask go along, so that editing can resume from them.
    if (!newImage) request.inputImageDataset = ImageDataset{viewModel.originalImage(), viewModel.image(), viewModel.mask()};
    request.outputType = PhotoLabOutputType::masked;
    request.labDelegate = this;
    ornivel::openPhotoLab(*this, request);
}

void IPSingleViewController::photoLabDidFinish(const ImageDataset& dataset)
{
    // The job needs the picture as picked, its crop and the painted mask together.
    if (!dataset.original || !dataset.cropped || !dataset.mask) return;
    // All three are replaced together after the check above, so a mask is never paired with a
    // picture from a different lab session.
    viewModel.setImage(dataset.cropped);
    viewModel.setMask(dataset.mask);
    viewModel.setOriginalImage(dataset.original);
    updateImagePreview();
    updateGenerateButtonState();
}

void IPSingleViewController::imageImportDidTapRemove()
{
    viewModel.setImage(std::nullopt); // the mask and the picture as picked stay
    imageImportView()->setImage(std::nullopt);
    refreshAdvancedSettingViews();
}

void IPSingleViewController::closeImage()
{
    viewModel.setImage(std::nullopt);
    viewModel.setMask(std::nullopt);
    updateImagePreview();
    // Cleared directly because updateImagePreview returns early once the mask is gone and would
    // leave the old picture showing.
    imageImportView()->setImage(std::nullopt);
    // Without a picture there is nothing to generate from.
    updateGenerateButtonState();
}

void IPSingleViewController::presentAdvanceSettings()
{
    endEditing(view());
    auto sheet = Storyboard(IPAdvanceSheetConfigurable::kStoryboard).instantiate(IPAdvanceSheetConfigurable::kIdentifier);
    if (!sheet) {
        Diagnostics::log(QStringLiteral("presentAdvanceSettings"), QStringLiteral("advanced-settings sheet could not be made"));
        return;
    }
    auto* navigation = dynamic_cast<NavigationController*>(sheet.get());
    // The storyboard may yield the settings screen itself or a navigation controller around it. In
    // the second case the settings screen is the first on the stack; an empty stack falls back to
    // the sheet.
    const auto stack = navigation ? navigation->viewControllers() : NavigationController::Stack();
    if (auto* settings = dynamic_cast<IPAdvanceSheetConfigurable*>(stack.empty() ? sheet.get() : stack.front().get()))
        settings->configureAdvanceSheet(this, viewModel.negativePrompt(), viewModel.cfg(), viewModel.seed(), viewModel.isFixedSeed());
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (auto* controller = sheet->sheetPresentationController()) {
        controller->setDetents({SheetDetent::large()});
        controller->setPrefersGrabberVisible(true);
    }
    present(sheet, true);
}

void IPSingleViewController::showResult()
{
    // Output of an earlier run is cleared before the result screen is made, so old images,
    // progress or errors do not linger in this view model.
    viewModel.Images = QList<Image>();
    viewModel.showProcessing = std::nullopt;
    viewModel.error = std::nullopt;
    auto screen = Storyboard(IPResultViewController::kStoryboard).instantiate<IPResultViewController>(IPResultViewController::kIdentifier);
    NavigationController* navigation = navigationController();
    if (!screen || !navigation) return;
    // A copy: the result screen's job is its own from here on.
    screen->setViewModel(IPResultViewModel::make(viewModel.IPDetailObject, SharedContainer::get()));
    // The result screen uses this link to return the job of its last run through loadDetail.
    screen->setResultDelegate(this);
    navigation->pushViewController(screen, true);
}

} // namespace ornivel
