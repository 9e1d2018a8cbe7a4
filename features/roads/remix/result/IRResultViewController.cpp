/*
 * Moves a remix job between the view model's detailObjectManager and the form embedded at the
 * bottom. Selecting a picture copies its settings into the job and from there into the form;
 * Generate More goes the other way, from the form into the job, and then starts a run. The form is
 * created on first use and kept, so both directions work on the same instance. The view model may
 * be absent, so the methods that use it test for that first.
 */
#include "features/roads/remix/result/IRResultViewController.h"

#include "data/config/RemoteConfigReaders.h"
#include "data/storage/PromptHistoryManager.h"
#include "features/blocks/prompt/ExplicitWordFilter.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/roads/remix/IRResultViewModel.h"
#include "features/roads/remix/input/IRResultDelegate.h"
#include "features/roads/remix/input/IRSingleViewController.h"
#include "features/blocks/results/ProgressViewController.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/Storyboard.h"
#include "ui/controls/ControlStyle.h"
#include "ui/controls/GenerateButtonView.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/ViewAlpha.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

IRResultViewController::IRResultViewController() : ResultScreenCore(ResultScreenTraits::ofFeature(QStringLiteral("Image_Remix"), QStringLiteral("Image_remix_result_screen"),
                                                         QStringLiteral("IMAGE_REMIX")))
{
    setObjectName(kIdentifier);
}

IRResultViewController::~IRResultViewController() = default;

void IRResultViewController::setViewModel(std::shared_ptr<IRResultViewModel> model)
{
    viewModel = std::move(model);
    // With the view not yet loaded the delegate is left unset here; setupViews() makes the same
    // call and covers a model that was handed over early.
    if (viewModel && isViewLoaded()) viewModel->setDelegate(this, this);
}

ResultViewModelCore* IRResultViewController::resultViewModel() { return viewModel.get(); }

IRSingleViewController& IRResultViewController::bottomVC()
{
    if (!m_bottomVC) {
        m_bottomVC = Storyboard(IRSingleViewController::kStoryboard).instantiate<IRSingleViewController>(IRSingleViewController::kIdentifier);
        // The fallback keeps the returned reference valid when the storyboard yields no form.
        if (!m_bottomVC) m_bottomVC = std::make_shared<IRSingleViewController>();
    }
    return *m_bottomVC;
}

void IRResultViewController::setupViews()
{
    ResultScreenCore::setupViews();
    embedBottomInputView();
    setupActionButton();
    if (viewModel) viewModel->setDelegate(this, this);
}

void IRResultViewController::embedBottomInputView()
{
    IRSingleViewController& input = bottomVC();
    // Runs start from this screen's own Generate More button, so the form's button is hidden.
    input.isGenerateButtonHidden = true;
    input.delegate.reset(this);
    embedBottomInput(m_bottomVC, input.promptView(), input.generateButtonView());
}

void IRResultViewController::setupActionButton()
{
    addGenerateMoreButton([this] { generateMore(); })->setCornerRadius(24);
}

void IRResultViewController::handBackDetail()
{
    // The input shows the settings of the last run when it comes back.
    if (viewModel && m_delegate) m_delegate->loadDetail(viewModel->detailObjectManager.detailObject);
}

void IRResultViewController::generateAgain()
{
    // Repeats the job the view model already holds. Edits made in the form are not taken over,
    // unlike in generateMore().
    if (viewModel) viewModel->generate();
}

void IRResultViewController::generateMore()
{
    if (!viewModel) return;
    IRSingleViewController& input = bottomVC();
    // A refused prompt is marked in the box and goes nowhere.
    const ExplicitWordMatch match = ExplicitWordFilter::checkPrompt(input.viewModel.prompt());
    // The check comes before the job is written, so a refused prompt leaves detailObject unchanged
    // and starts nothing.
    if (!match.words.isEmpty()) {
        if (PromptCustomTextView* prompt = input.promptView()) prompt->markBannedWords(match.words);
        showNsfwToast(*this);
        return;
    }
    // generate() takes no job as an argument, so the form's settings have to be in detailObject
    // before it is called.
    viewModel->detailObjectManager.detailObject = input.viewModel.IRDetailObject;
    beginGenerateMore();
    viewModel->generate();
    PromptHistoryManager::shared().savePrompt(viewModel->detailObjectManager.detailObject.prompt);
}

void IRResultViewController::generateAvailabilityChanged(bool enabled) { setGenerateMoreEnabled(enabled); }

qint64 IRResultViewController::progressLoadingTimer()
{
    // The waiting time comes from the text-to-image catalogue, as the service announces it there.
    const std::optional<qint64> model = viewModel ? viewModel->detailObjectManager.detailObject.modelIdentifier : std::nullopt;
    // The result is -1 when no entry matches the job's model, and also when the matching entry has
    // no loadingTimer.
    for (const Model& entry : RemoteConfigReaders::current().ttiModels())
        if (entry.id == model) return entry.loadingTimer.value_or(-1);
    return -1;
}

void IRResultViewController::selectionDidChange()
{
    // This order matters: refreshBottomInput() reads the detailObject that the first call
    // replaces. The other way round, the form would show the settings from before the selection.
    loadSelectedImageSettings();
    refreshBottomInput();
}

void IRResultViewController::loadSelectedImageSettings()
{
    const std::optional<ImageSettingsProvidable> settings = collectionsComponent().selectedImageSettingsProvider();
    const ImageRemixDetail* detail = settings ? settings->as<ImageRemixDetail>() : nullptr;
    // A selection without remix settings leaves the current job in place, and the form is then
    // refreshed from that job.
    if (!detail || !viewModel) return;
    viewModel->detailObjectManager.detailObject = *detail;
    viewModel->detailObjectManager.originalObject = *detail;
}

void IRResultViewController::refreshBottomInput()
{
    IRSingleViewController& input = bottomVC();
    input.detailDataObject = viewModel ? std::optional(viewModel->detailObjectManager.detailObject) : std::nullopt;
    // detailDataObject is already stored at this point, even for a form whose view is not loaded;
    // only the updates below are skipped.
    if (!input.detailDataObject || !input.isViewLoaded()) return;
    input.viewModel.loadDetail(*input.detailDataObject);
    input.applyDetailToViews();
    input.refreshInputImage();
}

void IRResultViewController::fillFeedbackSheet(ViewController& sheet)
{
    const ImageRemixDetail job = viewModel ? viewModel->detailObjectManager.detailObject : ImageRemixDetail{};
    sheet.setProperty("prompt", job.prompt);
    sheet.setProperty("stepScale", QVariant::fromValue(job.strength));
    // The property is set only for a job that has a style. Without a view model the other two
    // carry the values of a default job.
    if (job.style_id) sheet.setProperty("styleID", QVariant::fromValue(*job.style_id));
}

} // namespace ornivel
