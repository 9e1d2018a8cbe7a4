/*
 * Edits one remix request in a scrolling form. The controls and the screens opened from them call
 * back into this controller, which writes the values into requestObj; viewWillAppear() copies the
 * picture, names, strength and mode from there back into the controls. The prompt and the tap
 * handling are set up once, in viewDidLoad(), so configureEditSheet() has to run before the view
 * loads. The edited request leaves by two ways: ganerateMore() asks the delegate for a remix, and
 * viewWillDisappear() reports the closing.
 */
#include "features/roads/remix/result/IREditBottomViewController.h"

#include "data/storage/PromptHistoryManager.h"
#include "features/blocks/prompt/ExplicitWordFilter.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/jobs/IREditDelegate.h"
#include "features/roads/remix/RemixCatalogue.h"
#include "features/roads/remix/advanced/IRAdvanceFeatureViewController.h"
#include "features/blocks/image_import/ImageImportView.h"
#include "features/roads/remix/controls/ImageStrengthView.h"
#include "features/roads/remix/modes/ModeCatalogue.h"
#include "features/roads/remix/modes/ModeSelectionViewController.h"
#include "features/roads/remix/modes/ModeView.h"
#include "features/blocks/pickers/ModelStyleView.h"
#include "features/blocks/pickers/SearchableModelSelectionViewController.h"
#include "features/blocks/pickers/SearchableStyleSelectionViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/views/ScrollView.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/lists/TableView.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/EditSheetHeading.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/home/HomeViewModel.h"
#include "ui/photolab/PhotoLabOpening.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

namespace {
void logOnce(const char* name) { AnalyticalManager::shared().logEventOnce(QString::fromLatin1(name)); }
} // namespace

IREditBottomViewController::IREditBottomViewController()
{
    setObjectName(QStringLiteral("IREditBottomViewController"));
}

// Only stores the values. setupViews() reads them when the view loads, so a later call would not
// refresh the prompt, the taps or the two image flags.
void IREditBottomViewController::configureEditSheet(IREditDelegate* editDelegate,
                                                    const std::optional<ImageRemixDetail>& request, bool removeHidden,
                                                    bool uploadHidden)
{
    delegate.reset(editDelegate);
    requestObj = request;
    isRemoveImageHidden = removeHidden;
    isUploadImageHidden = uploadHidden;
}

// Builds the whole view itself and installs it with setView(), without calling the base method.
// The form goes into the scroll view, the footer into the outer layout beside it.
void IREditBottomViewController::loadView()
{
    auto* root = new LayerView;
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* outer = new QVBoxLayout(root);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* scroll = new ScrollView(root);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(16, 20, 16, 8);
    column->setSpacing(16);

    auto* heading = new EditSheetHeading(QStringLiteral("Image Remix"), content);
    m_editIcon = heading->editIcon();
    m_dismissBtn = heading->closeButton();
    connect(m_dismissBtn, &Button::clicked, this, [this] { dismissAction(); });
    column->addWidget(heading);

    // Names a control and appends it to the column, so the order of the calls below is the order
    // on screen. It returns the pointer with its own type for the member.
    const auto add = [&](auto* control, const char* name) {
        control->setObjectName(QString::fromLatin1(name));
        column->addWidget(control);
        return control;
    };
    m_imageImportView = add(new ImageImportView(content), "imageImportView");
    m_promptView = add(new PromptCustomTextView(content), "promptView");
    // Minimum makes the size hint the least height: the prompt may grow but is not squeezed below
    // its hint.
    m_promptView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    m_modelStyleView = add(new ModelStyleView(content), "modelStyleView");
    m_controlnetView = add(new ModeView(content), "controlnetView");
    m_strengthView = add(new ImageStrengthView(content), "strengthView");
    m_advanceSettingsView = add(new ChooseSettingView(content), "advanceSettingsView");

    // Generate More stays in sight under the scrolling form, whatever the window's height.
    m_generateMoreView = new GenerateMorePill([this] { ganerateMore(); }, root);
    // Takes up the spare height, so the controls stay together at the top when the form is shorter
    // than the window.
    column->addStretch(1);
    scroll->setContentView(content);
    auto* footer = new QHBoxLayout;
    footer->setContentsMargins(16, 8, 16, 16);
    footer->addWidget(m_generateMoreView);
    outer->addLayout(footer);
    setView(root);
}

void IREditBottomViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setupViews();
}

// Runs once, from viewDidLoad(). A second run would add another pair of tap recognizers, and one
// tap would then open its screen twice.
void IREditBottomViewController::setupViews()
{
    m_imageImportView->delegate.reset(this);
    m_imageImportView->setIsRemix(true);
    m_imageImportView->isRemovedisabled = true;
    m_editIcon->setRenderingMode(ImageRenderingMode::Template);
    m_editIcon->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    m_strengthView->setDelegate(this);
    m_strengthView->setPinHidden(true);
    // The starting state comes from the request: a prompt of "cat" enables Generate More, while an
    // empty or missing one disables it until promptTextInLimit(true) arrives.
    if (requestObj && !requestObj->prompt.isEmpty())
        enableGenerate();
    else
        disableGenerate();
    m_promptView->delegate = this;
    // The caller's flags have the last word: with isRemoveImageHidden false, isRemovedisabled ends
    // up false although it was set to true above.
    m_imageImportView->isRemovedisabled = isRemoveImageHidden;
    m_imageImportView->isNewUploadDisabled = isUploadImageHidden;
    if (!requestObj) return; // without a request the chips, the mode card and the settings do nothing
    if (!requestObj->prompt.isEmpty())
        m_promptView->setPrompt(requestObj->prompt);
    else
        m_promptView->clearPrompt();
    auto* settingsTap = new TapGestureRecognizer(m_advanceSettingsView);
    settingsTap->addAction([this](GestureRecognizer&) { presentAdvanceSettings(); });
    auto* modeTap = new TapGestureRecognizer(m_controlnetView);
    modeTap->addAction([this](GestureRecognizer&) { modeSelection(); });
    m_promptView->setIsRandomPromptHidden(true);
    m_promptView->setIsGeneratePromptHidden(true);
    m_promptView->setIsTagsHidden(true);
    m_promptView->randomBtn()->hide();
    m_promptView->generatePromptBtn()->hide();
    m_promptView->tagView()->hide();
    m_modelStyleView->delegate.reset(this);
}

void IREditBottomViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    populateFromRequest();
    updateAdvanceSettingsIndicator();
}

// Copies the request into the controls, except for the prompt, which setupViews() sets. Without a
// request the picture is empty, the names are blank and the strength is 0. The mode card differs:
// if the request's control matches no catalogue entry, its mode becomes none and configure()
// leaves the old picture and name in place.
void IREditBottomViewController::populateFromRequest()
{
    m_imageImportView->setImage(requestObj ? requestObj->image : std::nullopt);
    showCurrentStyleName();
    m_strengthView->setStrength(requestObj ? float(requestObj->strength) : 0);
    m_controlnetView->mode = requestObj ? ModeCatalogue::withParameter(requestObj->control) : std::nullopt;
    m_controlnetView->configure();
    showCurrentModelName();
}

// Looks the name up by the request's id each time. An id the catalogue does not know and a style
// without a name both give an empty string.
void IREditBottomViewController::showCurrentStyleName()
{
    const std::optional<Style> style = requestObj ? RemixCatalogue::style(requestObj->styleIdentifierId) : std::nullopt;
    m_modelStyleView->setStyleName(style ? style->style_name.value_or(QString()) : QString());
}

void IREditBottomViewController::showCurrentModelName()
{
    const std::optional<Model> model = requestObj ? RemixCatalogue::model(requestObj->modelIdentifier) : std::nullopt;
    m_modelStyleView->setModelName(model ? model->name.value_or(QString()) : QString());
}

// The flag lives in the shared HomeViewModel, not in the request, so it outlasts this sheet and is
// the same for the next one.
void IREditBottomViewController::updateAdvanceSettingsIndicator()
{
    const bool used = HomeViewModel::shared().IRAdvanceUsage;
    m_advanceSettingsView->setIsUsed(used);
    m_advanceSettingsView->pinkView()->setVisible(used);
}

// The flag and the pill change together here and in disableGenerate(): ganerateMore() goes by the
// flag, the user by the pill.
void IREditBottomViewController::enableGenerate()
{
    isGenerateEnabled = true;
    m_generateMoreView->setAvailable(true);
}

void IREditBottomViewController::disableGenerate()
{
    isGenerateEnabled = false;
    m_generateMoreView->setAvailable(false);
}

// Reached from ganerateMore() before anything is saved or closed, so the sheet stays open with the
// words marked for the user to edit.
void IREditBottomViewController::markExplicit(const QStringList& words)
{
    m_promptView->markBannedWords(words);
    showNsfwToast(*this);
}

// Refuses while disabled or while the prompt contains filtered words; only a prompt that passes
// both checks is put into the history. The remix is requested from the dismissal's completion, so
// the host acts after the sheet has gone.
void IREditBottomViewController::ganerateMore()
{
    if (!isGenerateEnabled) return;
    const QString text = m_promptView->promptTextView()->text();
    const ExplicitWordMatch match = ExplicitWordFilter::checkPrompt(text);
    if (!match.words.isEmpty()) return markExplicit(match.words);
    PromptHistoryManager::shared().savePrompt(text);
    // The completion may run after this controller is destroyed; the QPointer is then null and no
    // request is made.
    QPointer<IREditBottomViewController> self(this);
    // Inside a navigation controller, that controller is what was presented and has to be
    // dismissed. The cast gives both branches the same type.
    ViewController* sheet = navigationController() ? static_cast<ViewController*>(navigationController()) : this;
    sheet->dismiss(true, [self] {
        if (!self || !self->requestObj) return;
        if (IREditDelegate* host = self->delegate.get()) host->editSheetDidRequestRemix(*self->requestObj);
    });
}

void IREditBottomViewController::dismissAction()
{
    ViewController* sheet = navigationController() ? static_cast<ViewController*>(navigationController()) : this;
    sheet->dismiss(true);
}

// Gives the host the request with the edits made so far. A request whose prompt contains filtered
// words is not reported, and neither is a missing one.
void IREditBottomViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (!requestObj || !ExplicitWordFilter::checkPrompt(requestObj->prompt).words.isEmpty()) return;
    if (IREditDelegate* host = delegate.get()) host->editSheetDidClose(*requestObj);
}

void IREditBottomViewController::promptTextInLimit(bool inLimit)
{
    if (inLimit)
        enableGenerate();
    else
        disableGenerate();
}

void IREditBottomViewController::promptTextDidChange(const QString& text)
{
    if (requestObj) requestObj->prompt = text;
}

void IREditBottomViewController::promptTextCleared()
{
    if (requestObj) requestObj->prompt.clear();
}

void IREditBottomViewController::strengthDidChange(float value)
{
    // The request keeps whole numbers and the fraction is cut off, not rounded: 62.9 is stored as
    // 62.
    if (requestObj) requestObj->strength = qint64(std::trunc(value));
}

// The strength from the advanced settings. Unlike strengthDidChange(), which hears from the
// sheet's own slider, it has to move that slider as well so that the two agree.
void IREditBottomViewController::strengthChanged(float value)
{
    logOnce("Image_Remix_EP_Advance_settings_Image_Strength");
    m_strengthView->setStrength(value);
    if (requestObj) requestObj->strength = qint64(std::trunc(value));
}

void IREditBottomViewController::negativePromptChanged(const QString& text)
{
    if (requestObj) requestObj->negative_prompt = text;
}

// No value is stored too, and clears a seed chosen earlier.
void IREditBottomViewController::seedChanged(std::optional<quint64> seed)
{
    if (requestObj) requestObj->seed = seed;
}

void IREditBottomViewController::cfgChanged(float value)
{
    logOnce("Image_Remix_EP_Advance_settings_CFG_scale");
    if (requestObj) requestObj->cfg = value;
}

void IREditBottomViewController::advanceSettingsUsed(bool used)
{
    m_advanceSettingsView->setIsUsed(used);
    m_advanceSettingsView->pinkView()->setVisible(used);
    // Kept in the shared flag as well, because updateAdvanceSettingsIndicator() reads it the next
    // time the sheet appears and would otherwise undo what is shown here.
    HomeViewModel::shared().IRAdvanceUsage = used;
}

void IREditBottomViewController::seedFixedChanged(bool fixed)
{
    if (requestObj) requestObj->isFixedSeed = fixed;
}

// A mode without a parameter is ignored, so the request's control and the card keep the mode they
// had and stay in step.
void IREditBottomViewController::didSelectMode(const Mode& mode)
{
    if (!mode.parameter || !requestObj) return;
    requestObj->control = *mode.parameter;
    m_controlnetView->mode = mode;
    m_controlnetView->configure();
}

void IREditBottomViewController::didSelectStyle(const Style& style)
{
    if (!requestObj) return;
    requestObj->styleIdentifierId = style.id; // the job's style_id stays
    showCurrentStyleName();
}

void IREditBottomViewController::didSelectModel(const Model& model)
{
    if (!requestObj) return;
    requestObj->modelIdentifier = model.id;
    showCurrentModelName();
}

void IREditBottomViewController::didTapStyleSelection()
{
    if (!requestObj) return;
    logOnce("Image_Remix_EP_Add_Style");
    // The current style is looked up by the request's id and passed along; it is none when the
    // catalogue lacks that id.
    present(SearchableStyleSelectionViewController::instantiate(FeatureType::remix, RemixCatalogue::style(requestObj->styleIdentifierId),
                                                                this),
            true);
}

void IREditBottomViewController::didTapModelSelection()
{
    if (!requestObj) return;
    logOnce("Image_Remix_EP_Models");
    present(SearchableModelSelectionViewController::instantiate(FeatureType::remix, RemixCatalogue::model(requestObj->modelIdentifier),
                                                                false, this),
            true);
}

// Presents the list of modes without a navigation controller around it, so after a tap the list
// dismisses itself and then calls didSelectMode().
void IREditBottomViewController::modeSelection()
{
    logOnce("Image_Remix_EP_Modes");
    auto list = Storyboard(ModeSelectionViewController::kStoryboard)
                    .instantiate<ModeSelectionViewController>(ModeSelectionViewController::kIdentifier);
    if (!list) return;
    list->delegate.reset(this);
    list->selectedModeParameter = requestObj ? std::optional(requestObj->control) : std::nullopt;
    // If instantiating has already loaded the view, its rows were built before the selection was
    // set; the reload brings the tick.
    if (list->isViewLoaded()) list->modeTableView()->reloadData();
    list->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (auto* controller = list->sheetPresentationController()) {
        controller->setDetents({SheetDetent::large()});
        controller->setPrefersGrabberVisible(true);
    }
    present(list, true);
}

void IREditBottomViewController::presentAdvanceSettings()
{
    // The settings screen is given a copy of the request, or a blank one when there is none; its
    // changes come back through the IRAdvanceDelegate methods.
    IRAdvanceFeatureViewController::present(*this, this, requestObj.value_or(ImageRemixDetail{}), false);
}

void IREditBottomViewController::openPhotoLab(bool withPicture)
{
    PhotoLabRequest request;
    request.parent = PhotoLabParent::Remix;
    // Editing starts from the original picture, not the crop, so the new crop can take in parts
    // the last one left out. An upload passes no picture.
    if (withPicture) request.inputImageDataset = ImageDataset{requestObj ? requestObj->originalImage : std::nullopt, std::nullopt, std::nullopt};
    request.outputType = PhotoLabOutputType::cropped;
    request.labDelegate = this;
    request.presentation = ModalPresentationStyle::OverFullScreen;
    // The qualifier is needed: inside the class the plain name finds this member and hides the
    // free function.
    ornivel::openPhotoLab(*this, request);
}

// Keeps the original beside the crop, because the next edit starts from the original. Only the
// crop is shown.
void IREditBottomViewController::photoLabDidFinish(const ImageDataset& dataset)
{
    if (!requestObj) return;
    requestObj->originalImage = dataset.original;
    requestObj->image = dataset.cropped;
    m_imageImportView->setImage(dataset.cropped);
}

} // namespace ornivel
