/*
 * Builds and runs the sheet on which one text-to-image job is edited. Loading creates the controls
 * and setupViews connects them; each appearance then reads the style name, model name and settings
 * flag afresh. Edits from the prompt box and the advanced-settings screen arrive as delegate calls
 * and are written into requestObj, the sheet's own job. The host gets that job when the sheet
 * disappears with a clean prompt, and again after dismissal if more pictures were asked for.
 * Picker requests also wait for the dismissal to finish.
 */
#include "features/roads/text_to_image/edit/TTIEditBottomViewController.h"

#include "data/storage/PromptHistoryManager.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/advanced/TTIAdvanceFeatureViewController.h"
#include "features/blocks/advanced/TTIAdvanceNav.h"
#include "features/blocks/controls/AspectRatioView.h"
#include "features/blocks/pickers/ModelStyleView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/Layer.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/kit/base/UserInterfaceStyle.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/controls/EditSheetHeading.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QHBoxLayout>
#include <QPointer>
#include <QTextCursor>
#include <QVBoxLayout>

namespace ornivel {

TTIEditBottomViewController::TTIEditBottomViewController() : ViewController(kIdentifier) {}

// The choice is made on each call, so a homeViewModel set later takes effect from the next lookup
// on.
HomeViewModel& TTIEditBottomViewController::home() const { return homeViewModel ? *homeViewModel : HomeViewModel::shared(); }

void TTIEditBottomViewController::loadView()
{
    auto* root = new QWidget;
    root->setObjectName(kIdentifier);
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 20, 16, 24);
    column->setSpacing(16);

    auto* heading = new EditSheetHeading(QStringLiteral("Edit Prompt"), root);
    m_editIcon = heading->editIcon();
    m_dismissBtn = heading->closeButton();
    connect(m_dismissBtn, &Button::clicked, this, [this] { dismissAction(); });
    column->addWidget(heading);

    m_promptView = new PromptCustomTextView(root);
    m_promptView->setObjectName(QStringLiteral("promptView"));
    // A short sheet scrolls nothing, so the box keeps its own height rather than being squeezed.
    m_promptView->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
    column->addWidget(m_promptView);

    m_modelStyleView = new ModelStyleView(root);
    m_modelStyleView->setObjectName(QStringLiteral("modelStyleView"));
    column->addWidget(m_modelStyleView);

    m_advanceSettingsView = new ChooseSettingView(root);
    m_advanceSettingsView->setObjectName(QStringLiteral("advanceSettingsView"));
    column->addWidget(m_advanceSettingsView);

    m_generateMoreView = new GenerateMorePill([this] { ganerateMore(); }, root);
    column->addWidget(m_generateMoreView);
    column->addStretch(1);
    setView(root);
}

// The controls exist by now because loadView has run. The host must have set the job and prompt
// before this point, since setupViews reads them once.
void TTIEditBottomViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    setupViews();
}

void TTIEditBottomViewController::setupViews()
{
    m_editIcon->setRenderingMode(ImageRenderingMode::Template);
    m_editIcon->setTintColor(UIColor::orNeutral(UIColor::onSurface()));
    // The starting state comes from the separate prompt field, not from the job's prompt. Later
    // changes come through promptTextInLimit.
    if (prompt && !prompt->isEmpty())
        enableGenerate();
    else
        disableGenerate();
    m_promptView->delegate = this;
    // Without a job the sheet stays inert: the settings row gets no tap handler and the model and
    // style controls get no delegate.
    if (!requestObj) return;
    if (!requestObj->prompt.isEmpty()) {
        m_promptView->setPrompt(requestObj->prompt);
        // Editing goes on from the end of the prompt.
        m_promptView->promptTextView()->moveCursor(QTextCursor::End);
    } else
        m_promptView->clearPrompt();
    auto* tap = new TapGestureRecognizer(m_advanceSettingsView);
    tap->addAction([this](GestureRecognizer&) { presentAdvanceSettings(); });
    m_promptView->setIsRandomPromptHidden(true);
    m_promptView->setIsGeneratePromptHidden(true);
    m_promptView->randomBtn()->hide();
    m_promptView->generatePromptBtn()->hide();
    m_modelStyleView->delegate.reset(this);
}

void TTIEditBottomViewController::enableGenerate()
{
    isGenerateEnabled = true;
    m_generateMoreView->setAvailable(true);
}

void TTIEditBottomViewController::disableGenerate()
{
    isGenerateEnabled = false;
    m_generateMoreView->setAvailable(false);
}

// Names are looked up on each appearance because the job stores only ids. An id missing from the
// catalogue gives an empty name rather than keeping the one shown before.
void TTIEditBottomViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    std::optional<Style> style;
    if (requestObj && requestObj->styleIdentifierId && home().remoteConfigUseCases.getTTIStyle) {
        for (const Style& entry : home().remoteConfigUseCases.getTTIStyle->execute())
            if (entry.id == requestObj->styleIdentifierId) {
                style = entry;
                break;
            }
    }
    if (requestObj) {
        m_promptView->setKeywords(requestObj->keywords);
        m_promptView->updateTagCount();
    }
    m_modelStyleView->setStyleName(style ? style->style_name.value_or(QString()) : QString());
    const std::optional<Model> model = jobModel();
    m_modelStyleView->setModelName(model ? model->name.value_or(QString()) : QString());
    updateAdvanceSettingsUsage();
}

// Reads the flag that advanceSettingsUpdated writes, so the mark outlives this sheet and comes
// back when another one opens over the same home state.
void TTIEditBottomViewController::updateAdvanceSettingsUsage()
{
    const bool used = home().TTIAdvanceUsage;
    m_advanceSettingsView->setIsUsed(used);
    m_advanceSettingsView->pinkView()->setVisible(used);
}

void TTIEditBottomViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    if (!requestObj) return;
    // A prompt with banned words is not handed over, and the other edits made to the job in this
    // sheet stay behind with it. Without an installed check no word is ever found, so the job is
    // then reported whatever its text.
    if (!bannedWords(requestObj->prompt).isEmpty()) return;
    if (EditPromptDelegate* target = delegate()) target->editSheetDidClose(*requestObj);
}

QStringList TTIEditBottomViewController::bannedWords(const QString& text) const
{
    QStringList found;
    // The lambda writes to a local variable by reference, so the check has to call back before it
    // returns. A completion that ran later would write to a dead variable.
    if (findExplicitWords) findExplicitWords(text, [&found](const ExplicitWordMatch& match) {
            if (match.found) found = match.words;
        });
    return found;
}

// Returns the first match in catalogue order, or none when the reader or its list is absent.
std::optional<Model> TTIEditBottomViewController::jobModel() const
{
    const auto& reader = home().remoteConfigUseCases.getTTIModels;
    const QList<Model> models = reader ? reader->execute().value_or(QList<Model>()) : QList<Model>();
    const std::optional<qint64> wanted = requestObj ? requestObj->modelIdentifier : std::nullopt;
    for (const Model& model : models)
        if (model.id == wanted) return model;
    return std::nullopt;
}

// Checks the text in the box first and stops on a banned word with the sheet still open, the words
// marked and nothing sent. Otherwise the host hears the prompt, the text enters the history, and
// the sheet closes before the job is sent.
void TTIEditBottomViewController::ganerateMore()
{
    if (!isGenerateEnabled) return;
    const QString text = m_promptView->promptTextView()->toPlainText();
    const QStringList words = bannedWords(text);
    if (!words.isEmpty()) {
        m_promptView->markBannedWords(words);
        showNsfwToast(*this);
        return;
    }
    // The host gets the prompt as the job holds it, which promptTextDidChange keeps equal to the
    // typed text. It is sent before dismissal, so the host knows the new prompt by the time the
    // sheet closes.
    if (EditPromptDelegate* target = delegate()) target->editedPromptDidChange(requestObj ? requestObj->prompt : QString());
    if (!text.isEmpty()) PromptHistoryManager::shared().savePrompt(text);
    // The completion can run after the sheet has been destroyed. The guarded pointer then reads as
    // null and the request is dropped.
    const QPointer<TTIEditBottomViewController> self(this);
    dismiss(true, [self] {
        if (!self || !self->requestObj) return;
        // The host may release or change the sheet while it handles the request, so it works on a
        // copy that does not depend on the sheet.
        const TextToImageDetail job = *self->requestObj;
        if (EditPromptDelegate* target = self->delegate()) target->generateMore(job);
    });
}

void TTIEditBottomViewController::dismissAction() { dismiss(true); }

// Takes a pointer to one of the host's methods without arguments, closes the sheet, and calls the
// method once dismissal completes. A picker can then be presented by the host without this sheet
// in the way. The host is looked up at that moment, so one that has gone by then is skipped.
void TTIEditBottomViewController::dismissThen(void (EditPromptDelegate::*request)())
{
    const QPointer<TTIEditBottomViewController> self(this);
    dismiss(true, [self, request] {
        if (!self) return;
        if (EditPromptDelegate* target = self->delegate()) (target->*request)();
    });
}

void TTIEditBottomViewController::StyleSelection() { dismissThen(&EditPromptDelegate::showStylePicker); }

void TTIEditBottomViewController::didTapStyleSelection()
{
    AnalyticalManager::shared().logEventOnce(QStringLiteral("EP_Add_Style"));
    dismissThen(&EditPromptDelegate::showStylePicker);
}

void TTIEditBottomViewController::didTapModelSelection()
{
    AnalyticalManager::shared().logEventOnce(QStringLiteral("EP_Models"));
    dismissThen(&EditPromptDelegate::showModelPicker);
}

// Opens the advanced settings filled from the job. The fields are set before the screen is
// presented, and its changes come back one by one through the advance methods below.
void TTIEditBottomViewController::presentAdvanceSettings()
{
    const std::optional<Model> model = jobModel();
    auto nav = Storyboard(TTIAdvanceNav::kStoryboard).instantiate<TTIAdvanceNav>(TTIAdvanceNav::kIdentifier);
    if (!nav) return;
    if (auto screen = nav->viewControllers().isEmpty() ? nullptr
                       : std::dynamic_pointer_cast<TTIAdvanceFeatureViewController>(nav->viewControllers().first())) {
        const QString ratio = requestObj ? requestObj->aspect_ratio : QStringLiteral("1:1");
        // The index is into what the strip shows, so it is read from the strip's own list.
        AspectRatioView strip;
        if (homeViewModel) strip.setHomeViewModel(homeViewModel);
        const QList<AspectRatioData> entries = strip.entries();
        // A ratio that the strip does not show falls back to 0, the first entry. If the strip
        // shows 1:1, 3:4 and 16:9, a job with 16:9 gives 2.
        int index = 0;
        for (int i = 0; i < entries.size(); ++i)
            if (entries[i].ratio == ratio) {
                index = i;
                break;
            }
        screen->aspectRatio = index;
        if (requestObj) {
            screen->cfg = requestObj->cfg;
            screen->negativePrompt = requestObj->negative_prompt;
            screen->seed = requestObj->seed;
            screen->isFixSeedEnabled = requestObj->isFixedSeedEnabled;
            // The job counts steps in 64 bits and the screen in int, so the value is narrowed
            // here. An absent count stays absent.
            screen->steps = requestObj->steps ? std::optional<int>(int(*requestObj->steps)) : std::nullopt;
            screen->unclipImage = requestObj->unclipImage;
            screen->negativeTags = requestObj->negativeKeywords;
            // Any value other than 1 or 0 leaves the screen's own starting state in place instead
            // of being read as off.
            if (requestObj->high_res_results == 1 || requestObj->high_res_results == 0)
                screen->highResState = requestObj->high_res_results == 1;
        }
        // From here on the screen reports its edits to this sheet, which must stay alive to write
        // them into the job.
        screen->setDelegate(this);
        screen->isScrollEnabled = false;
        screen->selectedModel = model;
        screen->homeViewModel = homeViewModel;
    }
    nav->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (SheetPresentationController* sheet = nav->sheetPresentationController()) {
        sheet->setDetents({SheetDetent::large()});
        sheet->setPrefersGrabberVisible(true);
    }
    present(nav, true);
}

void TTIEditBottomViewController::promptTextInLimit(bool inLimit)
{
    if (inLimit)
        enableGenerate();
    else
        disableGenerate();
}

// The text stays in the sheet while it is being written: a clean beginning of a banned prompt is
// no prompt of the user's. It leaves whole, checked, on generate more or when the sheet closes.
void TTIEditBottomViewController::promptTextDidChange(const QString& text)
{
    // The job's own prompt shown as the sheet opens is no edit.
    if (!requestObj || requestObj->prompt != text) AnalyticalManager::shared().logEventOnce(QStringLiteral("EP_Prompt_Edit"));
    // Stored after the comparison above, which needs the job's previous prompt. With the order
    // reversed, no change to a job's prompt would be logged as an edit.
    prompt = text;
    if (requestObj) requestObj->prompt = text;
}

void TTIEditBottomViewController::promptTextCleared()
{
    if (requestObj) requestObj->prompt.clear();
}

void TTIEditBottomViewController::keywordsDidChange(const QStringList& keywords)
{
    AnalyticalManager::shared().logEventOnce(QStringLiteral("EP_Tags"));
    if (requestObj) requestObj->keywords = keywords;
}

// This and the following advance methods write one field of the sheet's job each and tell the host
// nothing. The host sees the values together when it next receives the job. Without a job the
// change is dropped.
void TTIEditBottomViewController::advanceAspectRatioChanged(const QString& ratio)
{
    if (requestObj) requestObj->aspect_ratio = ratio;
}
void TTIEditBottomViewController::advanceNegativePromptChanged(const QString& text)
{
    if (requestObj) requestObj->negative_prompt = text;
}
void TTIEditBottomViewController::advanceSeedChanged(std::optional<quint64> seed)
{
    if (requestObj) requestObj->seed = seed;
}
void TTIEditBottomViewController::advanceCFGChanged(float value)
{
    if (requestObj) requestObj->cfg = value;
}
void TTIEditBottomViewController::advanceHighResChanged(bool isOn)
{
    // The job holds this switch as a number, so on becomes 1 and off becomes 0. These are the two
    // values presentAdvanceSettings accepts when it reads the field back.
    if (requestObj) requestObj->high_res_results = isOn ? 1 : 0;
}
void TTIEditBottomViewController::advanceStepsChanged(int steps)
{
    if (requestObj) requestObj->steps = steps;
}
void TTIEditBottomViewController::advanceNegativeTagsChanged(const QStringList& tags)
{
    if (requestObj) requestObj->negativeKeywords = tags;
}
void TTIEditBottomViewController::advanceUnclipImageChanged(const std::optional<Image>& image)
{
    if (requestObj) requestObj->unclipImage = image;
}
void TTIEditBottomViewController::advanceFixedSeedChanged(bool fixed)
{
    if (requestObj) requestObj->isFixedSeedEnabled = fixed;
}

// Updates the visible mark at once and stores the flag in the home state, from which
// updateAdvanceSettingsUsage restores it on the next appearance.
void TTIEditBottomViewController::advanceSettingsUpdated(bool updated)
{
    m_advanceSettingsView->setIsUsed(updated);
    m_advanceSettingsView->pinkView()->setVisible(updated);
    home().TTIAdvanceUsage = updated;
}

} // namespace ornivel
