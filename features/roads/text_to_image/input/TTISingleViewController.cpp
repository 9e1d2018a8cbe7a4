/*
 * Runs the text-to-image input, from filling in the controls to pushing the result screen. The job
 * in the view model is the source: each appearance derives the mirrors from it, then the controls,
 * then which controls may show for the pinned settings and the selected model. A generate tap
 * passes through m_rules and the banned-word check before a copy of the job goes to the result
 * screen. That screen hands its job back through loadDetail, and the next appearance displays it.
 * Catalogue lookups go through the shared home state.
 */
#include "features/roads/text_to_image/input/TTISingleViewController.h"

#include "data/config/StandardDefaults.h"
#include "data/records/Style.h"
#include "features/blocks/prompt/ExplicitWordFilter.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/roads/text_to_image/TTIResultViewModel.h"
#include "features/blocks/advanced/AdvanceSettingPins.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/controls/AspectRatioView.h"
#include "features/blocks/controls/CFGScaleView.h"
#include "features/blocks/controls/HighResolutionView.h"
#include "features/blocks/controls/SeedView.h"
#include "features/blocks/prompt/history/NegativePromptView.h"
#include "features/blocks/controls/StepsView.h"
#include "features/blocks/controls/UnclipView.h"
#include "features/roads/text_to_image/input/TTIResultHandOver.h"
#include "features/blocks/pickers/ModelStyleView.h"
#include "features/blocks/pickers/SearchableModelSelectionViewController.h"
#include "features/blocks/pickers/SearchableStyleSelectionViewController.h"
#include "features/roads/text_to_image/input/TTISingleProtocol.h"
#include "platform/di/SharedContainer.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/lists/CollectionView.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewTree.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include <cmath>

namespace ornivel {

namespace {

using Setting = TextToImageAdvanceSetting;

// The column's side margins, halved in a window too narrow to give the prompt's buttons their room.
constexpr int kSideMargin = 16;
constexpr int kNarrowSideMargin = 8;
// The comparison is strict: a window 319 wide gets margins of 8, one of exactly 320 keeps 16.
constexpr int kNarrowWindow = 320;

TTISingleViewController::ExplicitWordCheck& explicitWordCheck()
{
    // A function-local static is built on first use, so a check can be installed from other static
    // initialisers in any order. It serves all instances of the screen.
    static TTISingleViewController::ExplicitWordCheck check;
    return check;
}

void logOnce(const char* name)
{
    AnalyticalManager::shared().logEventOnce(QString::fromLatin1(name));
}

// No picture: the prompt alone makes the job.
const ImageJobFormTraits kTextToImageForm{
    .feature = FeatureType::textToImage,
    .isRemix = false,
    .advanceSettingsName = QStringLiteral("advanceSettingView"),
    .uploadEvent = {},
    .generatePromptEvent = QStringLiteral("Generate_Prompt_Using_Image"),
    .cfgEvent = QStringLiteral("CFG_Scale"),
    .generateSource = {},
    .advanceUsage = &HomeViewModel::TTIAdvanceUsage,
    .pictureRequired = false,
};

} // namespace

// Replaces the check for the whole process. Passing an empty function brings the built-in filter
// back, as findExplicitWords tests for one on each call.
void TTISingleViewController::setExplicitWordCheck(ExplicitWordCheck check)
{
    explicitWordCheck() = std::move(check);
}

QStringList TTISingleViewController::findExplicitWords(const QString& prompt)
{
    if (explicitWordCheck()) return explicitWordCheck()(prompt);
    return ExplicitWordFilter::checkPrompt(prompt).words;
}

TTISingleViewController::TTISingleViewController()
    : m_rules(kTextToImageForm)
{
    setObjectName(QStringLiteral("TTISingleViewController"));
}

TTISingleViewController::~TTISingleViewController() = default;

void TTISingleViewController::viewWillLayoutSubviews()
{
    // Judged by the window, not by this view, whose width follows the margins' own minimum.
    QLayout* column = view()->layout();
    if (!column) return;
    const int side = view()->window()->width() < kNarrowWindow ? kNarrowSideMargin : kSideMargin;
    const QMargins now = column->contentsMargins();
    // Comparing the left margin is enough because both sides are set together. The top and bottom
    // margins are carried over unchanged, and a pass that finds the right value does not touch the
    // layout again.
    if (now.left() != side) column->setContentsMargins(side, now.top(), side, now.bottom());
}

void TTISingleViewController::loadView()
{
    auto* root = new LayerView;
    root->layer().setBackgroundColor(UIColor::surface().value_or(Qt::white));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(kSideMargin, 12, kSideMargin, 12);
    column->setSpacing(16);

    m_promptView = new PromptCustomTextView(root);
    m_promptView->setObjectName(QStringLiteral("promptView"));
    column->addWidget(m_promptView);

    m_modelStyleView = new ModelStyleView(root);
    m_modelStyleView->setObjectName(QStringLiteral("modelStyleView"));
    column->addWidget(m_modelStyleView);

    m_negativePromptView = new NegativePromptView(root);
    m_negativePromptView->setObjectName(QStringLiteral("negativePromptView"));
    column->addWidget(m_negativePromptView);
    m_aspectRatioView = new AspectRatioView(root);
    m_aspectRatioView->setObjectName(QStringLiteral("aspectRatioView"));
    m_cfgView = new CFGScaleView(root);
    m_cfgView->setObjectName(QStringLiteral("cfgView"));
    m_stepsView = new StepsView(root);
    m_stepsView->setObjectName(QStringLiteral("stepsView"));
    m_seedView = new SeedView(root);
    m_seedView->setObjectName(QStringLiteral("seedView"));
    m_highResView = new HighResolutionView(root);
    m_highResView->setObjectName(QStringLiteral("highResView"));
    m_unclipView = new UnclipView(root);
    m_unclipView->setObjectName(QStringLiteral("unclipView"));
    for (QWidget* control : std::initializer_list<QWidget*>{m_aspectRatioView, m_cfgView,
                             m_stepsView, m_seedView,
                             m_highResView, m_unclipView})
        column->addWidget(control);

    m_advanceSettingView = new ChooseSettingView(root);
    m_advanceSettingView->setObjectName(m_rules.traits().advanceSettingsName);
    column->addWidget(m_advanceSettingView);

    m_generateButtonView = new GenerateButtonView(root);
    m_generateButtonView->setObjectName(QStringLiteral("generateButtonView"));
    m_generateButtonView->setFixedHeight(int(GenerateButtonView::kHeight));
    column->addWidget(m_generateButtonView);
    // The rules object works on these three controls, so they have to exist before it is attached,
    // and it has to be attached before setupViews or any update goes through it.
    m_rules.attach(m_promptView, m_advanceSettingView, m_generateButtonView);
    setView(root);
}

void TTISingleViewController::viewDidLoad()
{
    setupViews();
}

// Connects the controls once, before viewWillAppear puts values into them. The gesture recognisers
// are created here rather than on appearance, as repeated runs would add a second handler to the
// same view.
void TTISingleViewController::setupViews()
{
    m_unclipView->setDelegate(this);
    m_stepsView->setDelegate(this);
    m_promptView->delegate = this;
    m_highResView->setDelegate(this);
    m_cfgView->setDelegate(this);
    m_seedView->setDelegate(this);
    m_aspectRatioView->setDelegate(this);
    m_negativePromptView->setDelegate(this);
    m_modelStyleView->delegate.reset(this);

    // Pins change only in the advanced-settings sheet.
    m_unclipView->setPinHidden(true);
    m_highResView->setPinHidden(true);
    m_aspectRatioView->setPinHidden(true);
    m_cfgView->setPinHidden(true);
    m_seedView->setPinHidden(true);
    m_negativePromptView->setPinHidden(true);
    m_stepsView->setPinHidden(true);

    // These run before the first appearance has looked up a model. While none is selected, both
    // controls stay hidden even if their settings are pinned.
    updateHighResViewVisibility();
    updateStepsViewVisibility();
    m_unclipView->hide();

    auto* settingsTap = new TapGestureRecognizer(m_advanceSettingView);
    settingsTap->addAction([this](GestureRecognizer&) { presentAdvanceSettings(); });
    auto* generateTap = new TapGestureRecognizer(m_generateButtonView);
    generateTap->addAction([this](GestureRecognizer&) { didTapGenerate(); });
}

// The order matters. The mirrors are derived first because the views read them, and
// updateViewsFromDetail finds the selected model that the pinned-settings step needs. The model
// step comes last because it hides the input-picture control, which the pinned-settings step may
// just have shown.
void TTISingleViewController::viewWillAppear(bool)
{
    viewModel.updateDetail(viewModel.TTIDetailObject);
    updateViewsFromDetail();
    restoreAdvanceSettingsIndicator();
    applyPinnedSettingsVisibility();
    updateSettingsForSelectedModel();
    m_promptView->loadTextualOnboardingFeatures();
}

// Returns a copy of the first match, so the caller can keep it after the catalogue list is gone. A
// missing reader, a missing list and an unknown id all give none.
std::optional<Model> TTISingleViewController::findModel(const std::optional<qint64>& id) const
{
    const auto& reader = HomeViewModel::shared().remoteConfigUseCases.getTTIModels;
    if (!reader) return std::nullopt;
    for (const Model& model : reader->execute().value_or(QList<Model>()))
        if (model.id == id) return model;
    return std::nullopt;
}

// None can mean no id, no reader, no match or a style without a name. setStyleName turns each of
// these into an empty label.
std::optional<QString> TTISingleViewController::styleName(const std::optional<qint64>& id) const
{
    if (!id) return std::nullopt;
    const auto& reader = HomeViewModel::shared().remoteConfigUseCases.getTTIStyle;
    if (!reader) return std::nullopt;
    for (const Style& style : reader->execute())
        if (style.id == *id) return style.style_name;
    return std::nullopt;
}

void TTISingleViewController::setModelName(const std::optional<QString>& name)
{
    m_modelStyleView->setModelName(name.value_or(QString()));
}

void TTISingleViewController::setStyleName(const std::optional<QString>& name)
{
    m_modelStyleView->setStyleName(name.value_or(QString()));
}

// Without a match the strip marks its first entry. Only the display changes; the job keeps its own
// ratio.
void TTISingleViewController::setAspectIndex(const std::optional<qsizetype>& index)
{
    m_aspectRatioView->showChosen(int(index.value_or(0)));
}

// Copies the mirrors into the controls, so updateDetail must have run first. Controls whose values
// are plain fields need the update call after the assignment before they show the new value.
void TTISingleViewController::updateViewsFromDetail()
{
    m_unclipView->image = viewModel.unclipImage.value_or(Image());
    m_unclipView->reloadImage();
    m_promptView->setKeywords(viewModel.keywords.value());
    m_promptView->updateTagCount();
    m_promptView->enableTextualOnboarding = std::nullopt;
    // A job without a step count shows 20, but the count in the job stays absent.
    m_stepsView->assignSteps(int(viewModel.steps.value_or(20)));
    m_stepsView->updateIsUpdated();
    m_highResView->isOn = viewModel.isHighResOn;
    m_highResView->updateToggle();
    m_cfgView->setSteps(viewModel.cfg);
    setAspectIndex(viewModel.selectedAspectRatioIndex());
    m_negativePromptView->setNegativeText(viewModel.negativePrompt.value_or(QString()));
    m_negativePromptView->keywords = viewModel.negativeKeywords.value();
    m_negativePromptView->tagCount = int(m_negativePromptView->keywords.size());
    m_negativePromptView->updateTagCount();
    m_seedView->setSeed(viewModel.seed);
    m_promptView->setPrompt(viewModel.prompt);
    updateGenerateButtonState();
    setStyleName(styleName(viewModel.styleIdentifierId));
    // When the catalogue lacks the id, the name on display and selectedModel remain as they were,
    // and the input picture is not checked against a model.
    if (const auto model = findModel(viewModel.modelIdentifier)) {
        setModelName(model->name);
        selectedModel = model;
        updateUnclipView(*model);
    }
    if (const auto index = viewModel.selectedAspectRatioIndex()) setAspectIndex(index);
}

bool TTISingleViewController::pinned(int setting)
{
    return AdvanceSettingPins::isPinned(Setting(setting), StandardDefaults::shared());
}

// Shows a control only if its setting is pinned. The input picture, image quality and steps also
// need the selected model to support them; an absent flag counts as no support, so a pinned steps
// setting stays hidden when isStepsSliderEnabled is unset.
void TTISingleViewController::applyPinnedSettingsVisibility()
{
    const auto flag = [this](std::optional<bool> Model::*member) {
        return selectedModel && (*selectedModel.*member).value_or(false);
    };
    m_unclipView->setVisible(pinned(int(Setting::inputImage)) && flag(&Model::isUnclipEnabled));
    m_highResView->setVisible(pinned(int(Setting::imageQuality)) && flag(&Model::isHdrEnabled));
    m_stepsView->setVisible(pinned(int(Setting::steps)) && flag(&Model::isStepsSliderEnabled));
    m_aspectRatioView->setVisible(pinned(int(Setting::aspectRatio)));
    m_negativePromptView->setVisible(pinned(int(Setting::negativePrompt)));
    m_cfgView->setVisible(pinned(int(Setting::cgfScale)));
    m_seedView->setVisible(pinned(int(Setting::seed)));
}

void TTISingleViewController::updateHighResViewVisibility()
{
    m_highResView->setVisible(pinned(int(Setting::imageQuality)) && selectedModel
                              && selectedModel->isHdrEnabled.value_or(false));
}

void TTISingleViewController::updateStepsViewVisibility()
{
    m_stepsView->setVisible(pinned(int(Setting::steps)) && selectedModel
                            && selectedModel->isStepsSliderEnabled.value_or(false));
}

// Looks the model up again by id instead of using selectedModel. If it is unknown, the method
// returns early and leaves the visibility set by applyPinnedSettingsVisibility.
void TTISingleViewController::updateSettingsForSelectedModel()
{
    const auto model = findModel(viewModel.modelIdentifier);
    if (!model) return;
    const bool hdr = model->isHdrEnabled.value_or(false);
    const bool steps = model->isStepsSliderEnabled.value_or(false);
    // Enabling and showing are separate: enabling depends on the model alone, while showing also
    // needs the pin. An unpinned control thus still carries the right state.
    m_highResView->isEnabled = hdr;
    m_highResView->updateEnabledState();
    m_stepsView->setEnabledFlag(steps);
    m_stepsView->updateEnabledState();
    m_highResView->setVisible(hdr && pinned(int(Setting::imageQuality)));
    m_stepsView->setVisible(steps && pinned(int(Setting::steps)));
    m_unclipView->hide();
}

// Drops an input picture the model cannot use. The mirror and the job are both cleared, because a
// picture left in the job would return with the next updateDetail and would be sent along on
// generate.
void TTISingleViewController::updateUnclipView(const Model& model)
{
    if (!model.isUnclipEnabled.value_or(false)) {
        viewModel.unclipImage.reset();
        viewModel.TTIDetailObject.unclipImage.reset();
    }
    m_unclipView->image = viewModel.unclipImage.value_or(Image());
    m_unclipView->reloadImage();
    m_unclipView->hide();
}

// The work is passed to m_rules as a callback. Inside it, editing ends and the host is told before
// the prompt is checked, so the host hears of a tap even when the prompt is then refused.
void TTISingleViewController::didTapGenerate()
{
    m_rules.sendJob(*this, [this] {
        endEditing(view());
        if (auto* host = delegate()) host->didTapGenerate(this);

        // The words are kept in the view model and the same list goes to admitPrompt, whose answer
        // alone decides whether the result screen is pushed.
        viewModel.explicitDetectedWords = findExplicitWords(viewModel.prompt);
        if (m_rules.admitPrompt(viewModel.explicitDetectedWords)) pushResultScreen();
    });
}

// Resets the published state before leaving for the result screen. The keyword subscriptions go
// on, as this screen stays below the pushed one, and the next updateDetail fills Images again from
// the home state.
void TTISingleViewController::cancelSubscriptions()
{
    viewModel.Images = QList<Image>();
    viewModel.showProcessing = false;
    viewModel.error = std::nullopt;
}

void TTISingleViewController::pushResultScreen()
{
    cancelSubscriptions();
    const auto screen = Storyboard(QStringLiteral("Result")).instantiate(QStringLiteral("ResultBaseViewController"));
    auto* handOver = dynamic_cast<TTIResultHandOver*>(screen.get());
    NavigationController* navigation = navigationController();
    // The reset above has already happened at this point. Without a screen that accepts the
    // hand-over, or without a navigation controller, nothing is pushed.
    if (!handOver || !navigation) return;
    // A copy: the result screen's job is its own from here on.
    const TextToImageDetail job = viewModel.TTIDetailObject;
    handOver->setViewModel(TTIResultViewModel::make(job, SharedContainer::get()));
    // Both parts are handed over before the push, so the result screen has its view model and its
    // way back by the time it appears.
    handOver->setResultDelegate(this);
    navigation->pushViewController(screen, true);
}

void TTISingleViewController::presentAdvanceSettings()
{
    endEditing(view());
    // Looked up again so that the sheet gets the model of the current job. An id the catalogue
    // does not know clears selectedModel here, unlike in updateViewsFromDetail.
    selectedModel = findModel(viewModel.modelIdentifier);
    const QString storyboard = QStringLiteral("AdvanceSettings");
    const QString identifier = QStringLiteral("TTIAdvanceNav");
    const auto sheet = Storyboard(storyboard).instantiate(identifier);
    if (!sheet) return; // the storyboard has logged it
    auto* navigation = dynamic_cast<NavigationController*>(sheet.get());
    const auto stack = navigation ? navigation->viewControllers() : NavigationController::Stack();
    // The settings screen is expected at the bottom of the navigation stack. With anything else
    // there, the sheet is still presented but receives no values and no delegate.
    if (auto* settings = stack.empty() ? nullptr : dynamic_cast<TTIAdvanceFeatureViewController*>(stack.front().get())) {
        settings->setDelegate(this);
        settings->negativePrompt = viewModel.negativePrompt;
        settings->negativeTags = viewModel.negativeKeywords.value();
        // With no match the sheet keeps its own initial ratio instead of being forced to the first
        // entry. An absent step count is treated the same way below.
        if (const auto index = viewModel.selectedAspectRatioIndex()) settings->aspectRatio = int(*index);
        settings->cfg = viewModel.cfg;
        settings->seed = viewModel.seed;
        settings->isFixSeedEnabled = viewModel.isFixSeedEnabled;
        settings->highResState = viewModel.isHighResOn;
        if (viewModel.steps) settings->steps = int(*viewModel.steps);
        settings->unclipImage = viewModel.unclipImage;
        settings->isScrollEnabled = false;
        settings->selectedModel = selectedModel;
    }
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (auto* controller = sheet->sheetPresentationController()) {
        controller->setDetents({SheetDetent::large()});
        controller->setPrefersGrabberVisible(true);
    }
    present(sheet, true);
}

// The rules object updates the button here and returns the result, which is passed on so that a
// host with its own generate control can agree with it.
void TTISingleViewController::updateGenerateButtonState()
{
    const bool enabled = m_rules.updateGenerate(false, viewModel.prompt);
    if (auto* host = delegate()) host->generateAvailabilityChanged(enabled);
}

// One changed control is enough to count as use, whether or not it is visible. The form traits
// name TTIAdvanceUsage as the flag for this, the same one the edit sheet reads and writes.
void TTISingleViewController::updateAdvanceSettingsUsage()
{
    const bool used = m_negativePromptView->isUpdated() || m_cfgView->isUpdated() || m_seedView->isUpdated() || m_aspectRatioView->isUpdated()
                      || m_highResView->isUpdated() || m_stepsView->isUpdated() || m_unclipView->isUpdated();
    m_rules.reportUsage(used);
}

void TTISingleViewController::restoreAdvanceSettingsIndicator()
{
    m_rules.restoreUsage();
}

void TTISingleViewController::didTapStyleSelection()
{
    logOnce("HS_Add_Style");
    // The picker takes a whole style, while the job stores an id. It stays empty when the job has
    // no style or the catalogue does not list it, and the picker then opens without a current
    // choice.
    std::optional<Style> current;
    if (const auto& reader = HomeViewModel::shared().remoteConfigUseCases.getTTIStyle; reader && viewModel.styleIdentifierId) {
        for (const Style& style : reader->execute())
            if (style.id == *viewModel.styleIdentifierId) { current = style; break; }
    }
    present(SearchableStyleSelectionViewController::instantiate(FeatureType::textToImage, current, this), true);
}

void TTISingleViewController::didTapModelSelection()
{
    // The picker is also told whether the job holds an input picture, since updateUnclipView drops
    // that picture for a model without support for it.
    logOnce("HS_Model");
    present(SearchableModelSelectionViewController::instantiate(FeatureType::textToImage, findModel(viewModel.modelIdentifier),
                                                                viewModel.unclipImage.has_value(), this),
            true);
}

// Replaces only the job. The mirrors and controls still show the old one until viewWillAppear
// derives them again, which happens when the user comes back from the result screen.
void TTISingleViewController::loadDetail(const TextToImageDetail& detail)
{
    viewModel.TTIDetailObject = detail;
    refreshSettingTips();
}

// Needs the view to be loaded, as loadView creates these controls and they are used here without a
// check.
void TTISingleViewController::refreshSettingTips()
{
    m_negativePromptView->configureInfoButton();
    m_unclipView->setupInfoButton();
    m_cfgView->setupInfoButton();
    m_seedView->setupInfoButton();
    m_stepsView->setupInfoButton();
}

} // namespace ornivel
