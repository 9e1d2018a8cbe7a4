/*
 * Shows text-to-image results and starts further jobs from them: generate more, variate and remix.
 * The selected image's job is copied into the view model's detailObject and from there into the
 * bottom input; edits in the input come back through inputModelDidChange. A button press passes
 * the tip check first, then closes the tip and sends its request. Variate and remix hand
 * beginRequest a closure that repeats the request and then make the call themselves. The view
 * model may be missing, so methods that need a job check for it.
 */
#include "features/roads/text_to_image/result/TTIResultViewController.h"

#include "data/config/GetTapsRequiredToShowVariateOnboardingProtocol.h"
#include "data/config/RemoteConfigReaders.h"
#include "data/config/StandardDefaults.h"
#include "data/config/TextualOnboardingStore.h"
#include "data/storage/PromptHistoryManager.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/results/CustomizeResultBottomSheetViewController.h"
#include "features/blocks/jobs/ImageSettingsAdoption.h"
#include "features/blocks/results/VariateSettingsOnboardingViewController.h"
#include "features/blocks/results/VariateSettingsViewController.h"
#include "features/blocks/results/ProgressViewController.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/jobs/IREditSheetConfigurable.h"
#include "features/roads/text_to_image/TTIResultViewModel.h"
#include "features/roads/text_to_image/input/TTIResultDelegate.h"
#include "features/roads/text_to_image/input/TTISingleViewController.h"
#include "features/blocks/enhance/facefix/FaceFixProcessingDialogViewController.h"
#include "features/blocks/enhance/facefix/NoFaceDetectedPopupViewController.h"
#include "platform/di/Container.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/controllers/AlertController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/input/GestureState.h"
#include "platform/kit/input/LongPressGestureRecognizer.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/dialogs/ViewControllerAlerts.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"
#include "ui/tips/HighlightTextualOverlay.h"
#include "ui/tips/HighlightTextualOverlayViewDelegate.h"
#include "ui/tips/LabelHeading.h"
#include "ui/tips/TextualOnboardingManager.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

namespace {

// A free function because its result goes to the base class constructor, before this class's own
// members exist.
ResultScreenTraits textToImageTraits()
{
    ResultScreenTraits traits;
    traits.saveTouchPoint = QStringLiteral("Text_to_Image_result_screen");
    traits.feedbackFeature = QStringLiteral("TEXT_TO_IMAGE");
    return traits;
}

// The tip overlay holds its delegate strongly; this one only reaches back to the screen.
class TipDismissal : public HighlightTextualOverlayViewDelegate {
public:
    explicit TipDismissal(std::function<void()> dismissed) : m_dismissed(std::move(dismissed)) {}
    void overlayDidTapOutside() override
    {
        if (m_dismissed) m_dismissed();
    }

private:
    std::function<void()> m_dismissed;
};

// No reader, no model list and no matching id all give nullopt. Callers differ in what they make
// of it: the loading timer falls back to -1, while the Variate button is hidden.
std::optional<Model> modelOf(const TextToImageDetail& job)
{
    const auto reader = RemoteConfigReaders::current().getTTIModels;
    const std::optional<QList<Model>> models = reader ? reader->execute() : std::nullopt;
    if (!models) return std::nullopt;
    for (const Model& model : *models) {
        if (model.id == job.modelIdentifier) return model;
    }
    return std::nullopt;
}

// The built-in default applies both without a container and without a registered reader, so the
// threshold has a value in either case.
qint64 tapsToShowVariateOnboarding()
{
    Container* container = SharedContainer::tryGet();
    auto reader = container ? container->resolve<GetTapsRequiredToShowVariateOnboardingProtocol>() : nullptr;
    return reader ? reader->execute() : TTIResultViewController::kDefaultTapsToShowVariateOnboarding;
}

} // namespace

TTIResultViewController::TTIResultViewController() : ResultScreenCore(textToImageTraits()) {}

TTIResultViewController::~TTIResultViewController()
{
    if (m_overlay) m_overlay->removeFromSuperview();
}

void TTIResultViewController::setViewModel(std::shared_ptr<TTIResultViewModel> model)
{
    viewModel = std::move(model);
    // Before the view loads the delegate is left unset here and setupViews sets it, so the model
    // may be given before or after loading.
    if (viewModel && isViewLoaded()) viewModel->setDelegate(this, this);
}

Button* TTIResultViewController::variateBtn() const { return m_variateBtn; }
HighlightTextualOverlay* TTIResultViewController::overlay() const { return m_overlay; }

void TTIResultViewController::setResultDelegate(TTIResultDelegate* delegate) { m_resultDelegate = delegate; }

// Made on first use and kept, so its settings can be read or filled before its view exists. The
// direct construction covers a storyboard without this screen, which is why callers get a
// reference and need no null check.
TTISingleViewController& TTIResultViewController::bottomVC()
{
    if (!m_bottomVC) {
        m_bottomVC = Storyboard(QStringLiteral("Home")).instantiate<TTISingleViewController>(QStringLiteral("TTISingleViewController"));
        if (!m_bottomVC) m_bottomVC = std::make_shared<TTISingleViewController>();
    }
    return *m_bottomVC;
}

void TTIResultViewController::setupViews()
{
    ResultScreenCore::setupViews();
    embedBottomInputView();
    setupActionButtons();
    // Last, so that callbacks from the model find the input and buttons in place. A model given
    // later is connected by setViewModel.
    if (viewModel) viewModel->setDelegate(this, this);
}

void TTIResultViewController::embedBottomInputView()
{
    TTISingleViewController& input = bottomVC();
    // Set before view() below builds the input's view, so the view is made with the flag in place.
    input.isGenerateButtonHidden = true;
    input.setDelegate(this);
    // The result screen offers no photo-to-prompt, and generates through Generate More. The
    // input's prompt box and Generate exist once its view does.
    input.view();
    embedBottomInput(m_bottomVC, input.promptView(), input.generateButtonView());
}

void TTIResultViewController::setupActionButtons()
{
    addGenerateMoreButton([this] { generateArt(); });
    m_variateBtn = addActionButton(localized(QStringLiteral("Variate")), QStringLiteral("variateBtn"), false);
    QPointer<TTIResultViewController> self(this);
    // The whole tap goes through sendJob. The long press below does not, because it just opens
    // settings; its job goes through sendJob in variateSettings.
    connect(m_variateBtn, &Button::clicked, this, [this] { sendJob([this] { didTapVariate(); }); });
    auto* press = new LongPressGestureRecognizer(m_variateBtn);
    // The recogniser's action is not a Qt connection tied to this screen, hence the guarded
    // pointer.
    press->addAction([self](GestureRecognizer& gesture) {
        // A long press reports several states; reacting to Began alone opens the settings once for
        // each press.
        if (self && gesture.state() == GestureState::Began) self->didLongPressedVariate();
    });
}

void TTIResultViewController::handBackDetail()
{
    // Passes on the job as it now stands, including edits made in this screen's input.
    if (viewModel && m_resultDelegate) m_resultDelegate->loadDetail(viewModel->detailObjectManager.detailObject);
}

void TTIResultViewController::generateAgain()
{
    // Repeats the view model's current job. Unlike generateMore it neither reads the input again
    // nor saves the prompt.
    if (viewModel) viewModel->generateArt();
}

ResultViewModelCore* TTIResultViewController::resultViewModel() { return viewModel.get(); }

std::optional<qint64> TTIResultViewController::loadingTimerOfJobModel() const
{
    if (!viewModel) return std::nullopt;
    const std::optional<Model> model = modelOf(viewModel->detailObjectManager.detailObject);
    return model ? model->loadingTimer : std::nullopt;
}

qint64 TTIResultViewController::progressLoadingTimer()
{
    // -1 means no timer. With a model timer of 30, a generateArt request gives 30, while a request
    // of another type gives -1 even for the same model.
    if (!viewModel || viewModel->imageRequestType != TTIRequestType::generateArt) return -1;
    return loadingTimerOfJobModel().value_or(-1);
}

// Selection and the bottom input.

void TTIResultViewController::selectionDidChange()
{
    // The sync comes first because the two calls after it read the detailObject it sets.
    syncDetailWithSelectedImage();
    refreshBottomInput();
    updateActionButtons();
}

void TTIResultViewController::syncDetailWithSelectedImage()
{
    const std::optional<ImageSettingsProvidable> settings = collectionsComponent().selectedImageSettingsProvider();
    if (!settings || !viewModel) return;
    // Settings of another kind give null here, and the current job is then kept.
    if (const TextToImageDetail* job = settings->as<TextToImageDetail>()) {
        // The original and the working copy are both replaced, so later edits are measured against
        // the newly selected image and not the previous one.
        viewModel->detailObjectManager.originalObject = *job;
        viewModel->detailObjectManager.detailObject = *job;
    }
}

void TTIResultViewController::refreshBottomInput()
{
    if (!viewModel) return;
    TTISingleViewController& input = bottomVC();
    input.detailDataObject = viewModel->detailObjectManager.detailObject;
    input.viewModel.updateDetail(*input.detailDataObject);
    // An unloaded view is not forced to load.
    if (input.isViewLoaded()) input.updateViewsFromDetail();
}

void TTIResultViewController::inputModelDidChange()
{
    // The reverse of refreshBottomInput, which is not called here because it would write back into
    // the input that has just changed.
    if (viewModel) viewModel->detailObjectManager.detailObject = bottomVC().viewModel.TTIDetailObject;
    updateActionButtons();
    // A progress screen that is already open takes the timer of the newly chosen model.
    if (progressVC) progressVC->loadingTimerValue = loadingTimerOfJobModel().value_or(-1);
}

void TTIResultViewController::updateActionButtons()
{
    // The input gets its delegate before setupActionButtons makes this button, so an early change
    // can arrive while it is still null.
    if (!m_variateBtn) return;
    if (!viewModel) return m_variateBtn->show();
    const TextToImageDetail& job = viewModel->detailObjectManager.detailObject;
    // Two things hide Variate: a job with an unclip image, or a model id whose model is unknown or
    // not marked for variation. A job without a model id passes the second test, and an unset
    // variateEnabled counts as false.
    bool hidden = job.unclipImage.has_value();
    if (job.modelIdentifier) {
        const std::optional<Model> model = modelOf(job);
        if (!model || !model->variateEnabled.value_or(false)) hidden = true;
    }
    m_variateBtn->setVisible(!hidden);
}

// Tips.

bool TTIResultViewController::isTextualOnboardingEnabled(const QString& featureId) const
{
    // One tip at a time: while one is shown or on its way, no other is offered.
    if (m_isOnboardingActive) return false;
    return TextualOnboardingManager::isTipOffered(featureId, HomeViewModel::shared());
}

void TTIResultViewController::showTip(const QString& featureId, const QString& text, QWidget* button)
{
    auto* content = new LabelHeading(std::nullopt, text);
    content->setInfoStyle(16, UIColor::onSurface().value_or(Color(Qt::black)));
    QPointer<TTIResultViewController> self(this);
    QPointer<QWidget> target(button);
    // Raised before the delay, so that presses made while the tip is on its way are already held
    // back.
    m_isOnboardingActive = true;
    MainQueue::asyncAfter(HighlightTextualOverlay::kReportDelay, this, [self, target, content, featureId] {
        if (!self) return;
        if (target) self->m_overlay = HighlightTextualOverlay::show(target, content, HighlightTextualOverlay::Options::resultAction());
        // The button may have gone during the delay, or no overlay was made. The unused content is
        // deleted and the flag cleared, or the buttons would stay held; the tip is not marked as
        // spent and can be offered again.
        if (!self->m_overlay) {
            delete content->overlayView();
            self->m_isOnboardingActive = false;
            return;
        }
        // Spent once it is on show, not when it was asked for.
        setTextualOnboardingFeature(featureId, false);
        self->m_overlay->setDelegate(std::make_shared<TipDismissal>([self] {
            if (self) self->hideTip();
        }));
    });
}

void TTIResultViewController::hideTip()
{
    // Also called with no tip showing, right before a button acts, so it has to work from either
    // state.
    m_isOnboardingActive = false;
    if (m_overlay) m_overlay->removeFromSuperview();
}

// Generate More.

bool TTIResultViewController::tipHoldsPressOf(const QWidget* button) const
{
    // A press while the tip is on its way is part of what brought it; one on the control the tip
    // shows answers it and acts.
    return m_isOnboardingActive && !(m_overlay && m_overlay->isVisible() && m_overlay->target() == button);
}

// The first press shows the tip and returns. A second one during the delay is dropped. Once the
// tip is visible on this button a press gets through: the active flag makes
// isTextualOnboardingEnabled false, so the tip closes and the job starts.
void TTIResultViewController::generateArt()
{
    if (tipHoldsPressOf(generateMoreButton())) return;
    if (isTextualOnboardingEnabled(QStringLiteral("GenerateMore"))) {
        showTip(QStringLiteral("GenerateMore"), kGenerateMoreTip, generateMoreButton());
        return;
    }
    hideTip();
    generateMore();
}

void TTIResultViewController::generateMore()
{
    if (!viewModel) return;
    // Takes the input's job as it is at the moment of the press, so the request matches what the
    // user sees.
    viewModel->detailObjectManager.detailObject = bottomVC().viewModel.TTIDetailObject;
    beginGenerateMore();
    viewModel->generateArt();
    // Read from the same detailObject as the request, so the history holds the prompt that was
    // submitted.
    PromptHistoryManager::shared().savePrompt(viewModel->detailObjectManager.detailObject.prompt);
}

// Variate.

void TTIResultViewController::didTapVariate()
{
    // The same order of checks as in generateArt, with the tip of this button.
    if (tipHoldsPressOf(m_variateBtn)) return;
    if (isTextualOnboardingEnabled(QStringLiteral("Variate"))) {
        showTip(QStringLiteral("Variate"), kVariateTip, m_variateBtn);
        return;
    }
    hideTip();
    // Checked after the tip, so the tip can still appear on such an image, but no variation of it
    // is made and the tap is not counted.
    if (collectionsComponent().selectedImageIsNsfw()) return;
    handleVariateTap();
}

void TTIResultViewController::handleVariateTap()
{
    // Counts taps that reach this point. With a threshold of 3 the first two variate at once and
    // the third opens the introduction, unless its key is already set. The count is not reset
    // here, so the fourth opens it again while the key stays unset.
    ++variateButtonTapCounter;
    if (!StandardDefaults::shared().boolForKey(kSeenVariateOnboardingKey)
        && variateButtonTapCounter >= tapsToShowVariateOnboarding()) {
        presentVariateOnboarding([this] { variateWithDefaultSettings(); });
        return;
    }
    variateWithDefaultSettings();
}

void TTIResultViewController::presentVariateOnboarding(std::function<void()> onDisappear)
{
    // Stored before presenting, so it is ready whenever the introduction ends. There is one slot:
    // a later call replaces the handler.
    m_variateOnboardingHandler = std::move(onDisappear);
    present(VariateSettingsOnboardingViewController::instantiate(this), true);
}

void TTIResultViewController::variateWithDefaultSettings()
{
    if (std::optional<VariationData> data = makeVariationData()) variate(*data);
}

void TTIResultViewController::variate(const VariationData& data)
{
    const std::optional<Image> image = collectionsComponent().selectedImage();
    if (!image || !viewModel) return;
    // The closure holds the model weakly, so keeping it for a repeat does not keep the model
    // alive.
    std::weak_ptr<TTIResultViewModel> weak = viewModel;
    // Copied, so a repeated request uses the same picture even if the selection has moved on.
    const Image picture = *image;
    beginRequest([weak, picture, data] {
        if (auto model = weak.lock()) model->variate(picture, data);
    });
    viewModel->variate(picture, data);
}

std::optional<VariationData> TTIResultViewController::makeVariationData()
{
    // Settings stored with the selected image win. Otherwise they are built from the current job
    // with the default alteration value, and without a view model there is nothing to build from.
    if (std::optional<VariationData> stored = collectionsComponent().selectedImageVariationData()) return stored;
    if (!viewModel) return std::nullopt;
    const ArtRequest request = viewModel->detailObjectManager.detailObject.makeArtRequest();
    VariationData data;
    data.prompt = request.prompt;
    data.negativePrompt = request.negative_prompt;
    data.alterationValue = kDefaultAlterationValue;
    return data;
}

// Uses neither the tip check nor the tap count: until the key is set, a long press goes through
// the introduction, with the settings as its follow-up.
void TTIResultViewController::didLongPressedVariate()
{
    if (collectionsComponent().selectedImageIsNsfw()) return;
    if (!StandardDefaults::shared().boolForKey(kSeenVariateOnboardingKey)) {
        presentVariateOnboarding([this] { showVariateSettings(); });
        return;
    }
    showVariateSettings();
}

void TTIResultViewController::showVariateSettings()
{
    const std::optional<VariationData> data = makeVariationData();
    if (!data) return;
    present(VariateSettingsViewController::instantiate(*data, this), true);
}

void TTIResultViewController::variateSettings(VariateSettingsViewController&, const VariationData& data)
{
    // The settings are captured by value because the reference may not outlive the call if the job
    // is sent later.
    sendJob([this, data] { variate(data); });
}

// Customisations.

void TTIResultViewController::showImageRemixEditSheet()
{
    if (!imageToCustomize) return;
    // Without a view model there is no job to remix: the sheet opens empty.
    std::optional<ImageRemixDetail> detail;
    if (viewModel) {
        detail = viewModel->detailObjectManager.detailObject.makeImageRemixDetail();
        // Both fields start as the picture chosen for customising, replacing whatever the
        // conversion from the job put there.
        detail->image = imageToCustomize;
        detail->originalImage = imageToCustomize;
    }
    auto sheet = Storyboard(QStringLiteral("EditBottomSheet")).instantiate(QStringLiteral("IREditNav"));
    // The sheet is expected to be a navigation controller whose first screen can be configured. If
    // either cast fails, or the stack is empty, edit is null and the fallback below runs.
    auto* navigation = dynamic_cast<NavigationController*>(sheet.get());
    auto* edit = navigation && !navigation->viewControllers().empty()
                     ? dynamic_cast<IREditSheetConfigurable*>(navigation->viewControllers().front().get())
                     : nullptr;
    if (!edit) {
        // Without the edit sheet the job goes to the remix as it stands.
        if (detail) remixImage(*detail);
        return;
    }
    edit->configureEditSheet(this, detail, true, true);
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (auto* controller = sheet->sheetPresentationController()) {
        controller->setDetents({SheetDetent::large()});
        controller->setPrefersGrabberVisible(true);
    }
    present(sheet, true);
}

void TTIResultViewController::remixImage(const ImageRemixDetail& detail)
{
    if (!viewModel) return;
    std::weak_ptr<TTIResultViewModel> weak = viewModel;
    // Recorded before the request goes out, so a result finds its type and completion waiting.
    holdCustomization(ResultCustomizationType::imageRemix, customizeImageCompletionHolder);
    // The completion is copied into the closure so that a repeat can hold it again, even if the
    // first attempt has used up or replaced the holder.
    beginRequest([this, weak, detail, completion = customizeImageCompletionHolder] {
        if (auto model = weak.lock()) {
            holdCustomization(ResultCustomizationType::imageRemix, completion);
            model->remixImage(detail);
        }
    });
    viewModel->remixImage(detail);
}

void TTIResultViewController::remixDidFinish(const Image& image)
{
    // The picture is stored first and the job then attached to the selected image. After that the
    // input is refreshed, so image, job and input agree.
    storeCustomizationResult(image, ResultCustomizationType::imageRemix);
    if (!viewModel) return;
    applyJobToSelectedImage(viewModel->detailObjectManager.detailObject);
    refreshBottomInput();
}

void TTIResultViewController::applyJobToSelectedImage(const TextToImageDetail& job)
{
    ResultCollectionsComponentViewController& component = collectionsComponent();
    const std::optional<qsizetype> current = component.currentCollectionIndex();
    if (!current) return;
    // Carries a copy of the changed collection out of the callback, so the row is reloaded after
    // the modification has ended and not in the middle of it.
    std::optional<ImagesCollectionData> changed;
    component.collectionsDataProvider().modifyImageCollections([&](QList<ImagesCollectionData>& collections) {
        // The index was read earlier and may not fit the list: with two collections, index 2 is
        // rejected since 2 >= 2. The selected image's index gets the same check, which also turns
        // away a negative one.
        if (*current < 0 || *current >= collections.size()) return;
        ImagesCollectionData& collection = collections[*current];
        if (collection.selectedIndex < 0 || collection.selectedIndex >= collection.imageWrappers.size()) return;
        collection.imageWrappers[collection.selectedIndex].imageSettingsProvider = job;
        changed = collection;
    });
    // If either check failed nothing changed, and no row is reloaded.
    if (changed) component.reloadCollectionRow(*changed);
}

// Feedback.

void TTIResultViewController::fillFeedbackSheet(ViewController& sheet)
{
    // Without a view model an empty job stands in, so the sheet still gets its prompt and seed.
    const TextToImageDetail job = viewModel ? viewModel->detailObjectManager.detailObject : TextToImageDetail{};
    sheet.setProperty("prompt", job.prompt);
    // A missing seed is passed as 0, whereas a missing style leaves its property unset, so the
    // sheet can tell that none was chosen.
    sheet.setProperty("seed", QVariant::fromValue(job.seed.value_or(0)));
    if (job.style_id) sheet.setProperty("styleID", QVariant::fromValue(*job.style_id));
}

} // namespace ornivel
