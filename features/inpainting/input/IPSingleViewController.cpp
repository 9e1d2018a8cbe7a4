/*
 * Runs the form around one job held in viewModel. The controls and the photo lab report through
 * delegate methods, which write into the job and, where the prompt or picture changes, recompute
 * whether Generate is allowed. The advanced sheet reports through a second set of methods that
 * also update the form's controls, since the change was made elsewhere. viewWillAppear pushes the
 * job back into the controls, which is how a job handed over by the result screen becomes visible.
 * Generate either stops at the word check or pushes the result screen.
 */
#include "features/inpainting/input/IPSingleViewController.h"

#include "data/config/StandardDefaults.h"
#include "data/storage/PromptHistoryManager.h"
#include "features/inpainting/IPResultViewModel.h"
#include "features/inpainting/advanced/IPAdvanceSheetConfigurable.h"
#include "features/inpainting/result/IPResultViewController.h"
#include "features/prompt/ExplicitWordFilter.h"
#include "features/prompt/NegativePromptView.h"
#include "features/prompt/PromptCustomTextView.h"
#include "features/prompt/PromptTextView.h"
#include "features/prompt/photo_to_prompt/PromptGeneratorOpening.h"
#include "features/remix/controls/ImageImportView.h"
#include "features/text_to_image/controls/CFGScaleView.h"
#include "features/text_to_image/controls/SeedView.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/Button.h"
#include "platform/kit/CheckBox.h"
#include "platform/kit/Label.h"
#include "platform/kit/LayerView.h"
#include "platform/kit/Localizable.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/SheetDetent.h"
#include "platform/kit/SheetPresentationController.h"
#include "platform/kit/Storyboard.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/home/HomeViewModel.h"
#include "ui/photolab/PhotoLabOpening.h"
#include "ui/style/ImageHelpers.h"
#include "ui/style/TextStyling.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewTree.h"

#include <QVBoxLayout>

namespace ornivel {

namespace {

void logOnce(const char* name) { AnalyticalManager::shared().logEventOnce(QString::fromLatin1(name)); }

} // namespace

IPSingleViewController::IPSingleViewController()
{
    setObjectName(kIdentifier);
}

IPSingleViewController::~IPSingleViewController() = default;

void IPSingleViewController::loadView()
{
    // The controls are created as children of root, so Qt deletes them with it; the members are
    // plain pointers that do not clear themselves.
    auto* root = new LayerView;
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(16);
    // Returns the control with its own type, so each member can be assigned directly. The order of
    // the calls is the order on screen, top to bottom.
    auto add = [&](auto* control, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        column->addWidget(control);
        return control;
    };
    m_imageImportView = add(new ImageImportView(root), "imageImportView");
    m_cfgView = add(new CFGScaleView(root), "cfgView");
    m_seedView = add(new SeedView(root), "seedView");
    m_negativePromptView = add(new NegativePromptView(root), "negativePromptView");
    m_promptView = add(new PromptCustomTextView(root), "promptView");
    m_advanceSettingView = add(new ChooseSettingView(root), "advanceSettingView");
    m_generateButtonView = add(new GenerateButtonView(root), "generateButtonView");
    m_generateButtonView->setFixedHeight(int(GenerateButtonView::kHeight));
    // Starts from the button's own recorded state. updateGenerateButtonState acts only on a
    // difference, so a wrong start value would make it skip the first real change.
    m_generateEnabled = m_generateButtonView->isEnabledRecorded();
    setView(root);
}

// The controls must exist by now; setupViews uses them without null checks.
void IPSingleViewController::viewDidLoad() { setupViews(); }

void IPSingleViewController::setupViews()
{
    m_imageImportView->setIsRemix(false);
    // The panel's own invitation speaks of remix.
    m_imageImportView->uploadLabel()->setText(localized(QStringLiteral("Upload an image to paint on")));
    m_imageImportView->setImage(std::nullopt);
    m_imageImportView->delegate.reset(this);
    m_negativePromptView->setEnableTags(false);
    m_promptView->delegate = this;
    m_cfgView->setDelegate(this);
    m_seedView->setDelegate(this);
    m_negativePromptView->setDelegate(this);
    m_cfgView->featureType = FeatureType::inPainting;
    m_seedView->featureType = FeatureType::inPainting;
    // Pins change only in the advanced-settings sheet.
    m_cfgView->setPinHidden(true);
    m_seedView->setPinHidden(true);
    m_negativePromptView->setPinHidden(true);
    (new TapGestureRecognizer(m_advanceSettingView))->addAction([this](GestureRecognizer&) { presentAdvanceSettings(); });
    (new TapGestureRecognizer(m_generateButtonView))->addAction([this](GestureRecognizer&) {
        // Tested at the time of the tap, because the gesture recognizer stays attached while the
        // button is disabled.
        if (m_generateEnabled) didTapGenerate();
    });
    m_promptView->setIsTagsHidden(true);
    m_promptView->setIsRandomPromptHidden(true);
    m_promptView->setIsGeneratePromptHidden(true);
    m_promptView->tagView()->hide();
    m_promptView->randomBtn()->hide();
    m_promptView->generatePromptBtn()->hide();
}

void IPSingleViewController::viewWillAppear(bool)
{
    // Runs before the refresh below, which reads its values from the view model. loadDetail only
    // stores the job, so this is where it reaches the form.
    viewModel.applyDetail(viewModel.IPDetailObject);
    refreshAdvancedSettingViews();
    updateImagePreview();
    // The usage mark is kept in the shared home model, so it is restored here and not worked out
    // from the controls.
    showUsage(HomeViewModel::shared().IPAdvanceUsage);
    updateSettingsVisibility();
}

void IPSingleViewController::updateSettingsVisibility()
{
    const StandardDefaults& defaults = StandardDefaults::shared();
    m_negativePromptView->setVisible(defaults.ipnegativePromptVisible());
    m_cfgView->setVisible(defaults.ipcfgVisible());
    m_seedView->setVisible(defaults.ipseedVisible());
}

void IPSingleViewController::refreshAdvancedSettingViews()
{
    // Goes one way only, from the view model to the controls. The button comes last because its
    // test also asks the prompt view whether the text is within the limit.
    m_cfgView->setSteps(viewModel.cfg());
    m_negativePromptView->setNegativeText(viewModel.negativePrompt().value_or(QString()));
    m_seedView->setSeed(viewModel.seed());
    m_promptView->setPrompt(viewModel.prompt());
    updateGenerateButtonState();
}

void IPSingleViewController::updateGenerateButtonState()
{
    // Needs a picture, a prompt and a text within the limit, all three. With a picture set, typing
    // the first letter turns this true and enables the button; the second letter gives true again
    // and returns on the next line without touching it.
    const bool ready = viewModel.image().has_value() && !viewModel.prompt().isEmpty() && m_promptView->textInLimit();
    if (ready == m_generateEnabled) return;
    // The flag, the recorded state and the button's look change together here; the tap handler
    // trusts the flag alone.
    m_generateEnabled = ready;
    m_generateButtonView->setEnabledRecorded(ready);
    if (ready) m_generateButtonView->enable();
    else m_generateButtonView->disable();
}

void IPSingleViewController::updateImagePreview()
{
    // The lambda reads the view model when it runs, not when it is queued, so it draws the latest
    // picture and mask. Without a mask it leaves the panel as it is; with a mask but no picture it
    // empties the panel.
    MainQueue::async(this, [this] {
        if (!viewModel.mask()) return;
        const std::optional<Image> image = viewModel.image();
        m_imageImportView->setImage(image ? ImageHelpers::overlaid(*image, *viewModel.mask()) : std::nullopt);
    });
}

void IPSingleViewController::openPhotoLab(bool newImage)
{
    logOnce("Inpainting_Upload_Image");
    PhotoLabRequest request;
    request.parent = PhotoLabParent::inPaint;
    // For a new image the dataset stays unset. For an edit the lab gets the current original, crop
    // and mask, so the painting can go on from there.
    if (!newImage) request.inputImageDataset = ImageDataset{viewModel.originalImage(), viewModel.image(), viewModel.mask()};
    request.outputType = PhotoLabOutputType::masked;
    request.labDelegate = this;
    // The qualifier is needed: inside the class the plain name finds this method, not the free
    // function.
    ornivel::openPhotoLab(*this, request);
}

void IPSingleViewController::photoLabDidFinish(const ImageDataset& dataset)
{
    // The job needs the picture as picked, its crop and the painted mask together.
    if (!dataset.original || !dataset.cropped || !dataset.mask) return;
    viewModel.setImage(dataset.cropped);
    viewModel.setMask(dataset.mask);
    viewModel.setOriginalImage(dataset.original);
    updateImagePreview();
    updateGenerateButtonState();
}

void IPSingleViewController::imageImportDidTapRemove()
{
    viewModel.setImage(std::nullopt); // the mask and the picture as picked stay
    // Cleared directly and not through updateImagePreview. A preview still queued from before
    // finds no picture and empties the panel too.
    m_imageImportView->setImage(std::nullopt);
    refreshAdvancedSettingViews();
}

void IPSingleViewController::closeImage()
{
    viewModel.setImage(std::nullopt);
    viewModel.setMask(std::nullopt);
    updateImagePreview();
    // With the mask gone, the preview queued above returns without drawing, so the panel has to be
    // emptied here.
    m_imageImportView->setImage(std::nullopt);
    // Without a picture there is nothing to generate from.
    updateGenerateButtonState();
}

void IPSingleViewController::presentAdvanceSettings()
{
    // Ends text editing on the form before the sheet covers it.
    endEditing(view());
    if (!Storyboard::contains(IPAdvanceSheetConfigurable::kStoryboard, IPAdvanceSheetConfigurable::kIdentifier)) return;
    auto sheet = Storyboard(IPAdvanceSheetConfigurable::kStoryboard).instantiate(IPAdvanceSheetConfigurable::kIdentifier);
    if (!sheet) return;
    auto* navigation = dynamic_cast<NavigationController*>(sheet.get());
    // The sheet may be a navigation controller around the settings screen or the settings screen
    // itself. The first screen of the stack is used if there is one, otherwise the sheet, and if
    // the cast fails the sheet opens without being configured.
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

void IPSingleViewController::didTapGenerate()
{
    endEditing(view());
    const ExplicitWordMatch match = ExplicitWordFilter::checkPrompt(viewModel.prompt());
    // Stored on every attempt, so a clean prompt also clears the words of the one before.
    viewModel.explicitDetectedWords = match.words;
    if (!match.words.isEmpty()) {
        // The flag is set before updateBorderColor is called, so the border is redrawn with the
        // new state. Returning here keeps a refused prompt out of the history and the analytics.
        m_promptView->setIsNsfw(true);
        m_promptView->nsfwView()->show();
        m_promptView->updateBorderColor();
        highlightWords(m_promptView->promptTextView(), match.words, UIColor::orNeutral(UIColor::error()));
        return;
    }
    PromptHistoryManager::shared().savePrompt(m_promptView->promptTextView()->text());
    AnalyticalManager::shared().logEvent(QStringLiteral("Generate"), QStringLiteral("Inpainting_Home"));
    showResult();
}

void IPSingleViewController::showResult()
{
    // Clears the outcome of the previous run before the job is handed on. This happens even if no
    // screen can be pushed.
    viewModel.Images = QList<Image>();
    viewModel.showProcessing = std::nullopt;
    viewModel.error = std::nullopt;
    auto screen = Storyboard(IPResultViewController::kStoryboard).instantiate<IPResultViewController>(IPResultViewController::kIdentifier);
    NavigationController* navigation = navigationController();
    if (!screen || !navigation) return;
    // A copy: the result screen's job is its own from here on.
    screen->setViewModel(IPResultViewModel::make(viewModel.IPDetailObject, SharedContainer::get()));
    // Lets the result screen hand its last job back through loadDetail.
    screen->setResultDelegate(this);
    navigation->pushViewController(screen, true);
}

void IPSingleViewController::openPromptGenerator()
{
    logOnce("Inpainting_Generate_Prompt_Using_Image");
    // The first argument is the screen to present from, the second the delegate. If the terms have
    // to be accepted first, the way goes on in didAcceptTerms.
    openPromptGeneratorOrTerms(*this, this);
}

void IPSingleViewController::didAcceptTerms()
{
    pushPromptGenerator(*this, this);
}

void IPSingleViewController::didGeneratePrompt(const QString& prompt)
{
    viewModel.setPrompt(prompt);
    // Unlike the job, the prompt view may not exist yet, hence the test.
    if (m_promptView) m_promptView->setPrompt(prompt);
    updateGenerateButtonState();
}

void IPSingleViewController::showUsage(bool used)
{
    m_advanceSettingView->setIsUsed(used);
    m_advanceSettingView->pinkView()->setVisible(used);
}

void IPSingleViewController::markAdvancedSettingsUsage()
{
    // Asks the controls and not the view model, so the callers may run it before they store their
    // new value. One changed control is enough, and the mark goes away once none of the three is
    // changed.
    const bool used = m_negativePromptView->isUpdated() || m_cfgView->isUpdated() || m_seedView->isUpdated();
    showUsage(used);
    HomeViewModel::shared().IPAdvanceUsage = used;
}

void IPSingleViewController::promptTextDidChange(const QString& text)
{
    // Stored first, because the button's test reads the prompt from the view model.
    viewModel.setPrompt(text);
    updateGenerateButtonState();
}

void IPSingleViewController::promptTextCleared()
{
    viewModel.setPrompt(QString());
    updateGenerateButtonState();
}

void IPSingleViewController::seedDidChange(std::optional<quint64> seed)
{
    // Reported by the form's own control, which already shows the value; only the usage mark and
    // the job need to follow.
    markAdvancedSettingsUsage();
    viewModel.setSeed(seed);
}

void IPSingleViewController::cfgValueDidChange(float value)
{
    markAdvancedSettingsUsage();
    viewModel.setCfg(value);
}

void IPSingleViewController::negativePromptDidChange(const QString& text)
{
    markAdvancedSettingsUsage();
    viewModel.setNegativePrompt(text);
}

// The three pin methods only show or hide a control. viewWillAppear sets the visibility again from
// the stored defaults.
void IPSingleViewController::negativePromptPinChanged(bool pinned) { m_negativePromptView->setVisible(pinned); }
void IPSingleViewController::cfgPinChanged(bool pinned) { m_cfgView->setVisible(pinned); }
void IPSingleViewController::seedPinChanged(bool pinned) { m_seedView->setVisible(pinned); }

void IPSingleViewController::negativePromptChanged(const QString& text)
{
    // Comes from the sheet, so the form's control is updated as well as the job. The usage mark is
    // not worked out here; the sheet reports it through advanceSettingsUsed.
    m_negativePromptView->setNegativeText(text);
    viewModel.setNegativePrompt(text);
}

void IPSingleViewController::seedChanged(std::optional<quint64> seed)
{
    m_seedView->setSeed(seed);
    viewModel.setSeed(seed);
}

void IPSingleViewController::cfgChanged(float value)
{
    logOnce("Inpainting_CFG_scale");
    m_cfgView->setSteps(value);
    viewModel.setCfg(value);
}

void IPSingleViewController::advanceSettingsUsed(bool used)
{
    HomeViewModel::shared().IPAdvanceUsage = used;
    showUsage(used);
}

void IPSingleViewController::seedFixedChanged(bool fixed)
{
    // The check box is set directly and the job separately, so both must change together.
    m_seedView->checkBoxFixed()->setSelected(fixed);
    viewModel.setIsFixedSeed(fixed);
}

} // namespace ornivel
