/*
 * Adds model, style, mode and image strength to the shared job form. The job lives in
 * viewModel.IRDetailObject: the base class gets pointers into it, while the handlers here write
 * through viewModel, so both work on one record. applyDetailToViews copies the record to the remix
 * controls, on each appearance among other times. Choices made in the pickers, the mode list and
 * the advanced sheet come back as delegate calls that update the record, the views or both.
 */
#include "features/roads/remix/input/IRSingleViewController.h"

#include "data/config/StandardDefaults.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/roads/remix/IRResultViewModel.h"
#include "features/roads/remix/RemixCatalogue.h"
#include "features/roads/remix/advanced/IRAdvanceFeatureViewController.h"
#include "features/blocks/image_import/ImageImportView.h"
#include "features/roads/remix/controls/ImageStrengthView.h"
#include "features/roads/remix/input/IRResultHandOver.h"
#include "features/roads/remix/input/IRSingleProtocol.h"
#include "features/roads/remix/modes/ModeCatalogue.h"
#include "features/roads/remix/modes/ModeSelectionViewController.h"
#include "features/roads/remix/modes/ModeView.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/controls/SeedView.h"
#include "features/blocks/pickers/ModelStyleView.h"
#include "features/blocks/pickers/SearchableModelSelectionViewController.h"
#include "features/blocks/pickers/SearchableStyleSelectionViewController.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/home/HomeViewModel.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/photolab/PhotoLabOpening.h"
#include "ui/style/ViewTree.h"

#include <cmath>

namespace ornivel {

namespace {

// Cuts the fraction just as ImageStrengthView does for its changed flag, so record and flag agree:
// 70.9 is stored as 70, the default.
qint64 wholeStrength(float value) { return qint64(std::trunc(value)); }

// What the shared form needs to know to act as the remix form. advanceUsage names the
// HomeViewModel member and not its value at this moment.
const ImageJobFormTraits kRemixForm{
    .feature = FeatureType::remix,
    .isRemix = true,
    .advanceSettingsName = QStringLiteral("advanceSettingsView"),
    .uploadEvent = QStringLiteral("Image_Remix_Upload_Image"),
    .generatePromptEvent = QStringLiteral("Image_Remix_Generate_Prompt_Using_Image"),
    .cfgEvent = QStringLiteral("Image_Remix_CFG_scale"),
    .generateSource = QStringLiteral("Image_remix_Home"),
    .advanceUsage = &HomeViewModel::IRAdvanceUsage,
};

} // namespace

IRSingleViewController::IRSingleViewController()
    : ImageJobFormCore(kIdentifier, kRemixForm)
{
    ImageRemixDetail& job = viewModel.IRDetailObject;
    // The base constructor runs before viewModel exists, so the pointers can only be handed over
    // here. They stay valid when a new job arrives, since loadDetail assigns into IRDetailObject
    // and leaves its address alone.
    bindJob({&job.prompt, &job.image, &job.seed, &job.cfg, &job.negative_prompt, &job.isFixedSeed,
             &viewModel.explicitDetectedWords});
}

IRSingleViewController::~IRSingleViewController() = default;

QList<QWidget*> IRSingleViewController::makeExtraControls(QWidget* parent)
{
    m_modelStyleView = new ModelStyleView(parent);
    m_modelStyleView->setObjectName(QStringLiteral("modelStyleView"));
    m_modeView = new ModeView(parent);
    m_modeView->setObjectName(QStringLiteral("modeView"));
    m_strengthView = new ImageStrengthView(parent);
    m_strengthView->setObjectName(QStringLiteral("StrengthView"));
    return {m_modelStyleView, m_modeView, m_strengthView};
}

void IRSingleViewController::setupExtraControls()
{
    // The pin is set from the advanced sheet only, which is why strengthPinDidChange does nothing
    // in this class.
    m_strengthView->setPinHidden(true);
    m_strengthView->setDelegate(this);
    m_modelStyleView->delegate.reset(this);
    // Read once; later only the sheet's pin reports change it.
    negativePromptView()->setVisible(StandardDefaults::shared().irnegativePromptVisible());
    (new TapGestureRecognizer(m_modeView))->addAction([this](GestureRecognizer&) { ModeSelection(); });
    // viewWillAppear applies the flag again, so a host may also set it after the view has loaded.
    if (isGenerateButtonHidden) generateButtonView()->hide();
}

// Of the three controls added here, only strength counts as a changed setting; model, style and
// mode do not.
bool IRSingleViewController::extraControlsUpdated() const { return m_strengthView->isUpdated(); }

// Brings the views up to date with the record. A job handed back by the result screen is only
// stored by this class's loadDetail, so it becomes visible here, on the next appearance.
void IRSingleViewController::viewWillAppear(bool)
{
    viewModel.loadDetail(viewModel.IRDetailObject);
    applyDetailToViews();
    refreshInputImage();
    showUsage(HomeViewModel::shared().IRAdvanceUsage);
    updatePinnedSettingsVisibility();
    generateButtonView()->setVisible(!isGenerateButtonHidden);
}

// Covers strength, CFG and seed. The negative prompt is left out because setupExtraControls reads
// its setting once.
void IRSingleViewController::updatePinnedSettingsVisibility()
{
    const StandardDefaults& defaults = StandardDefaults::shared();
    m_strengthView->setVisible(defaults.irStrength());
    cfgView()->setVisible(defaults.ircfgVisible());
    seedView()->setVisible(defaults.irseedVisible());
}

void IRSingleViewController::applyDetailToViews()
{
    // setStrength blocks the slider's signals, so filling the views does not come back as a user
    // move through strengthDidChange.
    m_strengthView->setStrength(float(viewModel.strength()));
    showJobValues();
    const std::optional<Style> style = RemixCatalogue::style(viewModel.styleIdentifierId());
    // An identifier that the catalogue does not know shows an empty name; the record keeps the
    // identifier. The model below is treated the same way.
    m_modelStyleView->setStyleName(style ? style->style_name.value_or(QString()) : QString());
    const std::optional<Model> model = RemixCatalogue::model(viewModel.modelIdentifier());
    m_modelStyleView->setModelName(model ? model->name.value_or(QString()) : QString());
    m_modeView->mode = ModeCatalogue::withParameter(viewModel.control());
    m_modeView->configure();
}

void IRSingleViewController::generateAvailabilityChanged(bool ready)
{
    // There is a host only when the form is embedded; on its own start page the report ends here.
    if (IRSingleProtocol* host = delegate.get()) host->generateAvailabilityChanged(ready);
}

// The picture is read when the queued block runs, not when this is called. If the user removes it
// in between, the block finds none and does not bring the old one back.
void IRSingleViewController::refreshInputImage()
{
    // The upload that brought the picture gives way to it; the window hands the keys it held on
    // to the control that takes its place, as for any control that goes away.
    MainQueue::async(this, [this] { imageImportView()->setImage(viewModel.image()); });
}

void IRSingleViewController::openPhotoLab(bool newUpload)
{
    logOnce(traits().uploadEvent);
    PhotoLabRequest request;
    request.parent = PhotoLabParent::Remix;
    // A new upload starts the lab without a picture. Otherwise it gets the picture as picked along
    // with the present crop, so cropping can start again from the whole.
    if (!newUpload) request.inputImageDataset = ImageDataset{viewModel.originalImage(), viewModel.image(), std::nullopt};
    request.outputType = PhotoLabOutputType::cropped;
    request.labDelegate = this;
    // The qualified name reaches the free function; unqualified, the name would find this member,
    // which takes other arguments.
    ornivel::openPhotoLab(*this, request);
}

void IRSingleViewController::photoLabDidFinish(const ImageDataset& dataset)
{
    // Both pictures or neither: with one missing the job stays as it was, so the crop and its
    // original remain a pair.
    if (!dataset.original || !dataset.cropped) return;
    viewModel.setImage(dataset.cropped);
    viewModel.setOriginalImage(dataset.original);
    refreshInputImage();
    updateGenerateButtonState();
}

void IRSingleViewController::imageImportDidTapRemove()
{
    viewModel.setImage(std::nullopt); // the picture as picked stays for a later crop
    imageImportView()->setImage(std::nullopt);
    updateGenerateButtonState();
    applyDetailToViews();
}

void IRSingleViewController::pushResultScreen()
{
    const auto screen = Storyboard(QStringLiteral("Result")).instantiate(QStringLiteral("IRResultViewController"));
    // The screen is known only by its identifier, so the hand-over interface is looked for at run
    // time. If the screen or the interface is missing, or there is no navigation controller,
    // nothing is pushed.
    auto* handOver = dynamic_cast<IRResultHandOver*>(screen.get());
    NavigationController* navigation = navigationController();
    if (!handOver || !navigation) return;
    // A copy: the result screen's job is its own from here on.
    handOver->setViewModel(IRResultViewModel::make(viewModel.IRDetailObject, SharedContainer::get()));
    // Lets the job of the last run come back through loadDetail.
    handOver->setResultDelegate(this);
    navigation->pushViewController(screen, true);
}

void IRSingleViewController::presentAdvanceSettings()
{
    // Ends text entry in the form before the sheet is given the job.
    endEditing(view());
    IRAdvanceFeatureViewController::present(*this, this, viewModel.IRDetailObject, true);
}

void IRSingleViewController::ModeSelection()
{
    logOnce(QStringLiteral("Image_Remix_Modes"));
    auto list = Storyboard(ModeSelectionViewController::kStoryboard)
                    .instantiate<ModeSelectionViewController>(ModeSelectionViewController::kIdentifier);
    NavigationController* navigation = navigationController();
    if (!list || !navigation) return;
    list->delegate.reset(this);
    list->selectedModeParameter = viewModel.control();
    // A list whose view is already loaded may have built its rows before selectedModeParameter was
    // set. One not yet loaded needs no reload.
    if (list->isViewLoaded()) list->modeTableView()->reloadData();
    navigation->pushViewController(list, true);
}

void IRSingleViewController::didSelectMode(const Mode& mode)
{
    // A mode without parameter changes the card, not what is sent.
    if (mode.parameter) viewModel.setControl(*mode.parameter);
    m_modeView->mode = mode;
    m_modeView->configure();
}

// A move of the inline slider. The view has already updated itself, so only the usage mark and the
// record are left to do.
void IRSingleViewController::strengthDidChange(float value)
{
    markAdvancedSettingsUsage();
    viewModel.setStrength(wholeStrength(value));
}

// Changes visibility at once; the next updatePinnedSettingsVisibility decides again from the
// stored setting.
void IRSingleViewController::strengthPinChanged(bool pinned) { m_strengthView->setVisible(pinned); }

// A move of the sheet's slider, so the inline one has to follow. setStrength is silent, and
// strengthDidChange is not called in turn.
void IRSingleViewController::strengthChanged(float value)
{
    logOnce(QStringLiteral("Image_Remix_Image_Strength"));
    m_strengthView->setStrength(value);
    viewModel.setStrength(wholeStrength(value));
}

void IRSingleViewController::didTapStyleSelection()
{
    logOnce(QStringLiteral("Image_Remix_Add_Style"));
    // The picker opens on the present style, or on none if the catalogue no longer has its
    // identifier.
    present(SearchableStyleSelectionViewController::instantiate(FeatureType::remix, RemixCatalogue::style(viewModel.styleIdentifierId()),
                                                                this),
            true);
}

void IRSingleViewController::didTapModelSelection()
{
    logOnce(QStringLiteral("Image_Remix_Model"));
    present(SearchableModelSelectionViewController::instantiate(FeatureType::remix, RemixCatalogue::model(viewModel.modelIdentifier()),
                                                                false, this),
            true);
}

void IRSingleViewController::didSelectStyle(const Style& style)
{
    viewModel.setStyleIdentifierId(style.id);
    // The name is taken from the catalogue by identifier, as in applyDetailToViews, so the name
    // shown now is found the same way on the next appearance.
    const std::optional<Style> found = RemixCatalogue::style(style.id);
    m_modelStyleView->setStyleName(found ? found->style_name.value_or(QString()) : QString());
}

void IRSingleViewController::didSelectModel(const Model& model)
{
    viewModel.setModelIdentifier(model.id);
    const std::optional<Model> found = RemixCatalogue::model(model.id);
    m_modelStyleView->setModelName(found ? found->name.value_or(QString()) : QString());
}

} // namespace ornivel
