/*
 * Drives the remix form around one shared job: control callbacks write into viewModel, and
 * applyDetailToViews copies the job back onto the controls. loadView builds the controls,
 * setupViews wires their delegates and taps, and viewWillAppear reloads job and pins whenever the
 * form comes back. Advanced values arrive by two paths: an inline control reports through methods
 * such as strengthDidChange, which also recompute the usage mark, while the sheet reports through
 * methods such as strengthChanged, which also bring the inline control into line. Picture and
 * prompt changes end in updateGenerateButtonState, and Generate checks the prompt's words before
 * pushing the result screen.
 */
#include "features/remix/input/IRSingleViewController.h"

#include "data/config/StandardDefaults.h"
#include "data/storage/PromptHistoryManager.h"
#include "features/prompt/ExplicitWordFilter.h"
#include "features/prompt/NegativePromptView.h"
#include "features/prompt/PromptCustomTextView.h"
#include "features/prompt/PromptTextView.h"
#include "features/prompt/photo_to_prompt/PromptGeneratorOpening.h"
#include "features/remix/IRResultViewModel.h"
#include "features/remix/RemixCatalogue.h"
#include "features/remix/advanced/IRAdvanceFeatureViewController.h"
#include "features/remix/controls/ImageImportView.h"
#include "features/remix/controls/ImageStrengthView.h"
#include "features/remix/input/IRResultHandOver.h"
#include "features/remix/input/IRSingleProtocol.h"
#include "features/remix/modes/ModeCatalogue.h"
#include "features/remix/modes/ModeSelectionViewController.h"
#include "features/remix/modes/ModeView.h"
#include "features/text_to_image/controls/CFGScaleView.h"
#include "features/text_to_image/controls/SeedView.h"
#include "features/text_to_image/pickers/ModelStyleView.h"
#include "features/text_to_image/pickers/SearchableModelSelectionViewController.h"
#include "features/text_to_image/pickers/SearchableStyleSelectionViewController.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/Button.h"
#include "platform/kit/LayerView.h"
#include "platform/kit/NavigationController.h"
#include "platform/kit/Storyboard.h"
#include "platform/kit/TableView.h"
#include "platform/kit/TapGestureRecognizer.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/home/HomeViewModel.h"
#include "ui/photolab/PhotoLabOpening.h"
#include "ui/style/TextStyling.h"
#include "ui/style/ViewTree.h"
#include "ui/style/UIColor.h"

#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

namespace {

void logOnce(const char* name) { AnalyticalManager::shared().logEventOnce(QString::fromLatin1(name)); }

// Cuts the fraction off towards zero instead of rounding, so 62.8 goes into the job as 62, not 63.
qint64 wholeStrength(float value) { return qint64(std::trunc(value)); }

} // namespace

IRSingleViewController::IRSingleViewController()
{
    setObjectName(kIdentifier);
}

IRSingleViewController::~IRSingleViewController() = default;

// Creates the controls and leaves delegates and taps to setupViews. The control pointers are null
// until this has run, so methods that touch a control need a loaded view.
void IRSingleViewController::loadView()
{
    auto* root = new LayerView;
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(16);
    // Names a control, appends it to the column and returns it with its concrete type, so one line
    // can both place and store it. The order of the calls is the order on screen, top to bottom.
    // Object names are case-sensitive, and StrengthView is the one that starts with a capital.
    auto add = [&](auto* control, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        column->addWidget(control);
        return control;
    };
    m_imageImportView = add(new ImageImportView(root), "imageImportView");
    m_modelStyleView = add(new ModelStyleView(root), "modelStyleView");
    m_modeView = add(new ModeView(root), "modeView");
    m_strengthView = add(new ImageStrengthView(root), "StrengthView");
    m_cfgView = add(new CFGScaleView(root), "cfgView");
    m_seedView = add(new SeedView(root), "seedView");
    m_negativePromptView = add(new NegativePromptView(root), "negativePromptView");
    m_promptView = add(new PromptCustomTextView(root), "promptView");
    m_advanceSettingsView = add(new ChooseSettingView(root), "advanceSettingsView");
    m_generateButtonView = add(new GenerateButtonView(root), "generateButtonView");
    m_generateButtonView->setFixedHeight(int(GenerateButtonView::kHeight));
    // Starts the flag from the button's recorded state, because updateGenerateButtonState acts
    // only on a difference. If the flag said true while the button was disabled, a form that
    // became ready would count as unchanged and the button would stay disabled.
    m_generateEnabled = m_generateButtonView->isEnabledRecorded();
    setView(root);
}

void IRSingleViewController::viewDidLoad() { setupViews(); }

void IRSingleViewController::setupViews()
{
    m_imageImportView->setIsRemix(true);
    m_imageImportView->setImage(std::nullopt);
    m_imageImportView->delegate.reset(this);
    m_negativePromptView->setEnableTags(false);
    m_promptView->delegate = this;
    // Pins change only in the advanced-settings sheet.
    m_strengthView->setPinHidden(true);
    m_cfgView->setPinHidden(true);
    m_negativePromptView->setPinHidden(true);
    m_seedView->setPinHidden(true);
    m_strengthView->setDelegate(this);
    m_seedView->setDelegate(this);
    m_cfgView->setDelegate(this);
    m_modelStyleView->delegate.reset(this);
    m_negativePromptView->setDelegate(this);
    // Read once; later only the sheet's pin reports change it.
    m_negativePromptView->setVisible(StandardDefaults::shared().irnegativePromptVisible());

    auto* settingsTap = new TapGestureRecognizer(m_advanceSettingsView);
    settingsTap->addAction([this](GestureRecognizer&) { presentAdvanceSettings(); });
    auto* modeTap = new TapGestureRecognizer(m_modeView);
    modeTap->addAction([this](GestureRecognizer&) { ModeSelection(); });
    // The handler tests m_generateEnabled itself, so a tap while the form is not ready does
    // nothing. didTapGenerate has no such test, and a direct caller has to check
    // isGenerateEnabled.
    auto* generateTap = new TapGestureRecognizer(m_generateButtonView);
    generateTap->addAction([this](GestureRecognizer&) {
        if (m_generateEnabled) didTapGenerate();
    });

    m_promptView->setIsTagsHidden(true);
    m_promptView->setIsRandomPromptHidden(true);
    m_promptView->setIsGeneratePromptHidden(true);
    m_promptView->tagView()->hide();
    m_promptView->randomBtn()->hide();
    m_promptView->generatePromptBtn()->hide();
    if (isGenerateButtonHidden) m_generateButtonView->hide();
}

// Works from the job outwards: the view model takes in the job first, then the controls are filled
// from it. A job that the result screen handed back through loadDetail becomes visible here.
void IRSingleViewController::viewWillAppear(bool)
{
    viewModel.loadDetail(viewModel.IRDetailObject);
    applyDetailToViews();
    refreshInputImage();
    showUsage(HomeViewModel::shared().IRAdvanceUsage);
    updatePinnedSettingsVisibility();
    // Applied at each appearance as well as in setupViews, so a host may change
    // isGenerateButtonHidden after the view has loaded.
    m_generateButtonView->setVisible(!isGenerateButtonHidden);
}

// Rereads three pins from the stored defaults, so a pin saved while another screen was in front
// takes effect on return.
void IRSingleViewController::updatePinnedSettingsVisibility()
{
    const StandardDefaults& defaults = StandardDefaults::shared();
    m_strengthView->setVisible(defaults.irStrength());
    m_cfgView->setVisible(defaults.ircfgVisible());
    m_seedView->setVisible(defaults.irseedVisible());
}

void IRSingleViewController::applyDetailToViews()
{
    m_cfgView->featureType = FeatureType::remix;
    m_seedView->featureType = FeatureType::remix;
    m_cfgView->setSteps(viewModel.cfg());
    m_strengthView->setStrength(float(viewModel.strength()));
    // A job without a negative prompt clears the field, so no text from an earlier job stays
    // behind.
    m_negativePromptView->setNegativeText(viewModel.negativePrompt().value_or(QString()));
    m_seedView->setSeed(viewModel.seed());
    m_promptView->setPrompt(viewModel.prompt());
    // Has to follow setPrompt: the length check asks the prompt view, while the check for an empty
    // prompt asks the view model.
    updateGenerateButtonState();
    // An id the catalogue does not know gives no style and so a blank name on the card; the job
    // keeps its id. The model below is treated the same way.
    const std::optional<Style> style = RemixCatalogue::style(viewModel.styleIdentifierId());
    m_modelStyleView->setStyleName(style ? style->style_name.value_or(QString()) : QString());
    const std::optional<Model> model = RemixCatalogue::model(viewModel.modelIdentifier());
    m_modelStyleView->setModelName(model ? model->name.value_or(QString()) : QString());
    // Derived from the job's control value, not from the mode tapped last.
    m_modeView->mode = ModeCatalogue::withParameter(viewModel.control());
    m_modeView->configure();
}

// Ready means a picture, a prompt that is not empty and a text within the limit, all three. The
// button is touched only when the answer changes, but the host is told on each call: going from
// ready to ready leaves the button alone and still reports true.
void IRSingleViewController::updateGenerateButtonState()
{
    const bool ready = viewModel.image().has_value() && !viewModel.prompt().isEmpty() && m_promptView->textInLimit();
    if (ready != m_generateEnabled) {
        m_generateEnabled = ready;
        m_generateButtonView->setEnabledRecorded(ready);
        if (ready)
            m_generateButtonView->enable();
        else
            m_generateButtonView->disable();
    }
    if (IRSingleProtocol* host = delegate.get()) host->generateAvailabilityChanged(ready);
}

void IRSingleViewController::refreshInputImage()
{
    // The picture is read when the queued block runs, not when it is queued, so a change made in
    // between is the one shown.
    MainQueue::async(this, [this] { m_imageImportView->setImage(viewModel.image()); });
}

void IRSingleViewController::openPhotoLab(bool newUpload)
{
    logOnce("Image_Remix_Upload_Image");
    PhotoLabRequest request;
    request.parent = PhotoLabParent::Remix;
    // Editing reopens the lab with the picture as picked and the current crop; a new upload starts
    // without either.
    if (!newUpload) request.inputImageDataset = ImageDataset{viewModel.originalImage(), viewModel.image(), std::nullopt};
    request.outputType = PhotoLabOutputType::cropped;
    request.labDelegate = this;
    ornivel::openPhotoLab(*this, request);
}

void IRSingleViewController::photoLabDidFinish(const ImageDataset& dataset)
{
    // Both pictures are needed, the crop for the job and the original for a later edit. If one is
    // missing, the job keeps what it had.
    if (!dataset.original || !dataset.cropped) return;
    viewModel.setImage(dataset.cropped);
    viewModel.setOriginalImage(dataset.original);
    refreshInputImage();
    updateGenerateButtonState();
}

// Clears the picture in the job before rechecking the button, so Generate goes off even if the
// prompt is fine.
void IRSingleViewController::imageImportDidTapRemove()
{
    viewModel.setImage(std::nullopt); // the picture as picked stays for a later crop
    m_imageImportView->setImage(std::nullopt);
    updateGenerateButtonState();
    applyDetailToViews();
}

void IRSingleViewController::didTapGenerate()
{
    endEditing(view());
    const ExplicitWordMatch match = ExplicitWordFilter::checkPrompt(viewModel.prompt());
    // Stored before the test, so a prompt without matches also clears the words left by an earlier
    // attempt.
    viewModel.explicitDetectedWords = match.words;
    // A match stops the run here: the prompt is marked and its words highlighted, while nothing is
    // saved to the history, logged or pushed.
    if (!match.words.isEmpty()) {
        m_promptView->setIsNsfw(true);
        m_promptView->nsfwView()->show();
        m_promptView->updateBorderColor();
        highlightWords(m_promptView->promptTextView(), match.words, UIColor::orNeutral(UIColor::error()));
        return;
    }
    PromptHistoryManager::shared().savePrompt(m_promptView->promptTextView()->text());
    AnalyticalManager::shared().logEvent(QStringLiteral("Generate"), QStringLiteral("Image_remix_Home"));
    pushResultScreen();
}

// Gives the result screen its job and its delegate before pushing it. If the screen does not
// implement IRResultHandOver, or this form is in no navigation controller, it returns without
// pushing; didTapGenerate has by then already saved the prompt.
void IRSingleViewController::pushResultScreen()
{
    const auto screen = Storyboard(QStringLiteral("Result")).instantiate(QStringLiteral("IRResultViewController"));
    auto* handOver = dynamic_cast<IRResultHandOver*>(screen.get());
    NavigationController* navigation = navigationController();
    if (!handOver || !navigation) return;
    // A copy: the result screen's job is its own from here on.
    handOver->setViewModel(IRResultViewModel::make(viewModel.IRDetailObject, SharedContainer::get()));
    // This is the way back: the result screen reports its last job through loadDetail.
    handOver->setResultDelegate(this);
    navigation->pushViewController(screen, true);
}

// Two routes lead to the generator. If the terms sheet comes first, didAcceptTerms pushes the
// generator afterwards; on both routes the finished prompt arrives in didGeneratePrompt.
void IRSingleViewController::openPromptGenerator()
{
    logOnce("Image_Remix_Generate_Prompt_Using_Image");
    openPromptGeneratorOrTerms(*this, this);
}

void IRSingleViewController::didAcceptTerms()
{
    pushPromptGenerator(*this, this);
}

// Updates job and prompt box together, then rechecks the button, since the new prompt may be the
// last thing the form lacked.
void IRSingleViewController::didGeneratePrompt(const QString& prompt)
{
    viewModel.setPrompt(prompt);
    if (m_promptView) m_promptView->setPrompt(prompt);
    updateGenerateButtonState();
}

// The form is passed twice, as the host that presents the sheet and as its delegate. The sheet
// gets the current job's values, and its changes come back one at a time through methods such as
// cfgChanged.
void IRSingleViewController::presentAdvanceSettings()
{
    endEditing(view());
    IRAdvanceFeatureViewController::present(*this, this, viewModel.IRDetailObject, true);
}

void IRSingleViewController::ModeSelection()
{
    logOnce("Image_Remix_Modes");
    auto list = Storyboard(ModeSelectionViewController::kStoryboard)
                    .instantiate<ModeSelectionViewController>(ModeSelectionViewController::kIdentifier);
    NavigationController* navigation = navigationController();
    if (!list || !navigation) return;
    list->delegate.reset(this);
    list->selectedModeParameter = viewModel.control();
    // If the list's view already exists, its rows were made before selectedModeParameter was set,
    // so they are reloaded to show the selection.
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

// Only draws the mark; the callers that change the state store it in HomeViewModel themselves.
void IRSingleViewController::showUsage(bool used)
{
    m_advanceSettingsView->setIsUsed(used);
    m_advanceSettingsView->pinkView()->setVisible(used);
}

// The mark goes off only when none of the four controls reports an update, so resetting the seed
// keeps it while the guidance scale is still changed. It asks the controls, not the job, which is
// why callers can run it before they write the new value. The result is kept in the shared
// HomeViewModel, from which viewWillAppear restores it.
void IRSingleViewController::markAdvancedSettingsUsage()
{
    const bool used = m_negativePromptView->isUpdated() || m_cfgView->isUpdated() || m_seedView->isUpdated()
                      || m_strengthView->isUpdated();
    showUsage(used);
    HomeViewModel::shared().IRAdvanceUsage = used;
}

void IRSingleViewController::promptTextDidChange(const QString& text)
{
    viewModel.setPrompt(text);
    updateGenerateButtonState();
}

void IRSingleViewController::promptTextCleared()
{
    viewModel.setPrompt(QString());
    updateGenerateButtonState();
}

void IRSingleViewController::strengthDidChange(float value)
{
    markAdvancedSettingsUsage();
    viewModel.setStrength(wholeStrength(value));
}

void IRSingleViewController::seedDidChange(std::optional<quint64> seed)
{
    markAdvancedSettingsUsage();
    viewModel.setSeed(seed);
}

void IRSingleViewController::cfgValueDidChange(float value)
{
    markAdvancedSettingsUsage();
    viewModel.setCfg(value);
}

void IRSingleViewController::negativePromptDidChange(const QString& text)
{
    markAdvancedSettingsUsage();
    viewModel.setNegativePrompt(text);
}

// These four only show or hide the inline control; they write nothing to StandardDefaults.
void IRSingleViewController::strengthPinChanged(bool pinned) { m_strengthView->setVisible(pinned); }
void IRSingleViewController::negativePromptPinChanged(bool pinned) { m_negativePromptView->setVisible(pinned); }
void IRSingleViewController::cfgPinChanged(bool pinned) { m_cfgView->setVisible(pinned); }
void IRSingleViewController::seedPinChanged(bool pinned) { m_seedView->setVisible(pinned); }

void IRSingleViewController::strengthChanged(float value)
{
    logOnce("Image_Remix_Image_Strength");
    m_strengthView->setStrength(value);
    viewModel.setStrength(wholeStrength(value));
}

void IRSingleViewController::negativePromptChanged(const QString& text)
{
    m_negativePromptView->setNegativeText(text);
    viewModel.setNegativePrompt(text);
}

void IRSingleViewController::seedChanged(std::optional<quint64> seed)
{
    m_seedView->setSeed(seed);
    viewModel.setSeed(seed);
}

void IRSingleViewController::cfgChanged(float value)
{
    logOnce("Image_Remix_CFG_scale");
    m_cfgView->setSteps(value);
    viewModel.setCfg(value);
}

// Takes the sheet's answer as it is, stores it for later appearances and draws it, without asking
// the inline controls.
void IRSingleViewController::advanceSettingsUsed(bool used)
{
    HomeViewModel::shared().IRAdvanceUsage = used;
    showUsage(used);
}

void IRSingleViewController::seedFixedChanged(bool fixed)
{
    m_seedView->checkBoxFixed()->setSelected(fixed);
    viewModel.setIsFixedSeed(fixed);
}

void IRSingleViewController::didTapStyleSelection()
{
    logOnce("Image_Remix_Add_Style");
    // The current style is looked up from the job's id, so an unknown id opens the picker with no
    // style passed in.
    present(SearchableStyleSelectionViewController::instantiate(FeatureType::remix, RemixCatalogue::style(viewModel.styleIdentifierId()),
                                                                this),
            true);
}

void IRSingleViewController::didTapModelSelection()
{
    logOnce("Image_Remix_Model");
    present(SearchableModelSelectionViewController::instantiate(FeatureType::remix, RemixCatalogue::model(viewModel.modelIdentifier()),
                                                                false, this),
            true);
}

// Stores the id first, then takes the name from the catalogue instead of from the style passed in.
// If the lookup finds nothing, the card's name is blank but the job still carries the id.
void IRSingleViewController::didSelectStyle(const Style& style)
{
    viewModel.setStyleIdentifierId(style.id);
    const std::optional<Style> found = RemixCatalogue::style(style.id);
    m_modelStyleView->setStyleName(found ? found->style_name.value_or(QString()) : QString());
}

// Follows the same steps as didSelectStyle, with the same blank name for a model the catalogue
// lacks.
void IRSingleViewController::didSelectModel(const Model& model)
{
    viewModel.setModelIdentifier(model.id);
    const std::optional<Model> found = RemixCatalogue::model(model.id);
    m_modelStyleView->setModelName(found ? found->name.value_or(QString()) : QString());
}

} // namespace ornivel
