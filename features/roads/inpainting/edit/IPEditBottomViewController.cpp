/*
 * Runs the inpainting edit sheet on a private copy of the job. configureEditSheet takes the copy,
 * viewDidLoad fills the widgets from it, and the prompt and advanced-settings callbacks write
 * changes back into requestObj. Configuration has to come before the view loads, because the
 * prompt is put into its view only there. The job goes back to the delegate from viewWillDisappear
 * and, for a new run, from ganerateMore; both ask ExplicitWordFilter first. Picture changes are
 * not made here: the sheet closes and asks the delegate to open the photo lab.
 */
#include "features/roads/inpainting/edit/IPEditBottomViewController.h"

#include "data/storage/PromptHistoryManager.h"
#include "features/roads/inpainting/advanced/IPAdvanceSheetConfigurable.h"
#include "features/roads/inpainting/edit/IPEditDelegate.h"
#include "features/blocks/prompt/ExplicitWordFilter.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "features/blocks/prompt/PromptTextView.h"
#include "features/blocks/image_import/ImageImportView.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/SheetDetent.h"
#include "platform/kit/controllers/SheetPresentationController.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/controls/ChooseSettingView.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/home/HomeViewModel.h"
#include "ui/style/ImageHelpers.h"
#include "ui/style/UIColor.h"

#include <QBoxLayout>
#include <QPointer>

namespace ornivel {

IPEditBottomViewController::IPEditBottomViewController()
{
    setObjectName(QStringLiteral("IPEditBottomViewController"));
}

IPEditBottomViewController::~IPEditBottomViewController() = default;

// Reduces the filter's match to yes or no. ganerateMore calls the filter itself because it also
// needs the matched words to mark them.
bool IPEditBottomViewController::isClean(const QString& text)
{
    return !ExplicitWordFilter::checkPrompt(text).found;
}

// Overwrites all earlier state. prompt and requestObj->prompt start equal here, and
// promptTextDidChange keeps them equal afterwards.
void IPEditBottomViewController::configureEditSheet(IPEditDelegate* delegate, const InpaintingDetail& request)
{
    m_delegate.reset(delegate);
    requestObj = request;
    prompt = request.prompt;
    image = request.image;
    mask = request.mask;
}

void IPEditBottomViewController::loadView()
{
    auto* root = new LayerView;
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceBright()));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(16);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    m_dismissBtn = new Button(localized(QStringLiteral("Cancel")), root);
    m_dismissBtn->setObjectName(QStringLiteral("dismissBtn"));
    m_dismissBtn->setBackgroundColor(Color(Qt::transparent));
    m_dismissBtn->setTitleColor(UIColor::orNeutral(UIColor::onSurface()));
    top->addWidget(m_dismissBtn);
    column->addLayout(top);
    m_imageImportView = new ImageImportView(root);
    m_imageImportView->setObjectName(QStringLiteral("imageImportView"));
    column->addWidget(m_imageImportView);
    m_promptView = new PromptCustomTextView(root);
    m_promptView->setObjectName(QStringLiteral("promptView"));
    column->addWidget(m_promptView);
    m_advanceSettingsView = new ChooseSettingView(root);
    m_advanceSettingsView->setObjectName(QStringLiteral("advanceSettingsView"));
    column->addWidget(m_advanceSettingsView);
    // The pill's callback goes straight to ganerateMore, which tests isGenerateEnabled again
    // before it does anything.
    m_generateMoreView = new GenerateMorePill([this] { ganerateMore(); }, root);
    column->addWidget(m_generateMoreView);
    column->addStretch(1);
    // Cancel closes the sheet but does not discard the edits: viewWillDisappear still commits a
    // request with a clean prompt.
    connect(m_dismissBtn, &Button::clicked, this, [this] { dismiss(true); });
    setView(root);
}

void IPEditBottomViewController::viewDidLoad()
{
    ViewController::viewDidLoad();
    // Taps on the panel come back as imageImportDidTapUpload and imageImportDidTapEdit, which
    // close this sheet for the photo lab.
    m_imageImportView->delegate.reset(this);
    m_imageImportView->setIsRemix(false);
    // The panel's own invitation speaks of remix.
    m_imageImportView->uploadLabel()->setText(localized(QStringLiteral("Upload an image to paint on")));
    // Removal is switched off in the panel and its button hidden as well, since the job being
    // edited needs its picture.
    m_imageImportView->isRemovedisabled = true;
    m_imageImportView->imageRemoveBtn()->hide();
    // First state of the button: no prompt or an empty one gives false, "cat" gives true. Later
    // changes come through promptTextInLimit.
    setGenerateEnabled(prompt && !prompt->isEmpty());
    // Attached before the prompt is filled in, so a change the view reports while being filled
    // already reaches this sheet.
    m_promptView->delegate = this;
    if (prompt) {
        if (prompt->isEmpty()) m_promptView->clearPrompt();
        else m_promptView->setPrompt(*prompt);
    }
    (new TapGestureRecognizer(m_advanceSettingsView))->addAction([this](GestureRecognizer&) { presentAdvanceSettings(); });
    // Random prompt, prompt generator and tags have no role in this sheet. Each is switched off by
    // its flag and its widget is hidden too.
    m_promptView->setIsRandomPromptHidden(true);
    m_promptView->randomBtn()->hide();
    m_promptView->setIsGeneratePromptHidden(true);
    m_promptView->generatePromptBtn()->hide();
    m_promptView->setIsTagsHidden(true);
    m_promptView->tagView()->hide();
}

void IPEditBottomViewController::viewWillAppear(bool animated)
{
    ViewController::viewWillAppear(animated);
    // The sheet carries its own dismiss button.
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true);
    // Both are read again on each appearance, so a new picture, mask or usage flag shows without
    // rebuilding the view.
    updateImagePreview();
    updateAdvanceSettingsIndicator();
}

// Does not tell one way of closing from another, so Generate More passes here too. A banned prompt
// holds back the whole request: a cfg or seed changed in the same session is not committed either.
void IPEditBottomViewController::viewWillDisappear(bool animated)
{
    ViewController::viewWillDisappear(animated);
    // However the sheet goes, a clean request is the job of the next run.
    if (requestObj && isClean(requestObj->prompt) && m_delegate) m_delegate->commitEditedRequest(*requestObj);
}

// Keeps the flag that ganerateMore tests and the look of the pill in step. The view must be
// loaded, as the pill is used unchecked.
void IPEditBottomViewController::setGenerateEnabled(bool enabled)
{
    isGenerateEnabled = enabled;
    m_generateMoreView->setAvailable(enabled);
}

// No picture clears the panel, a picture alone is shown as it is, and a picture with a mask is
// shown with the mask laid over it. The blend goes only to the panel; image and mask stay
// separate.
void IPEditBottomViewController::updateImagePreview()
{
    if (!image) return m_imageImportView->setImage(std::nullopt);
    m_imageImportView->setImage(mask ? ImageHelpers::overlaid(*image, *mask) : image);
}

// The flag lives in the shared HomeViewModel, so a newly built sheet shows the same state as the
// one before.
void IPEditBottomViewController::updateAdvanceSettingsIndicator()
{
    const bool used = HomeViewModel::shared().IPAdvanceUsage;
    m_advanceSettingsView->setIsUsed(used);
    m_advanceSettingsView->pinkView()->setVisible(used);
}

// The text stays in the sheet while it is being written: a clean beginning of a banned prompt is
// no prompt of the user's. It leaves whole, checked, on generate more or when the sheet closes.
void IPEditBottomViewController::promptTextDidChange(const QString& text)
{
    // Both copies must change together: prompt is what updatePrompt reports, requestObj is what is
    // committed or generated.
    prompt = text;
    if (requestObj) requestObj->prompt = text;
}

// Nothing leaves the sheet until the text has passed the filter. On a match the words are marked,
// a toast appears and the sheet stays open with the text as typed.
void IPEditBottomViewController::ganerateMore()
{
    if (!isGenerateEnabled) return;
    const QString text = m_promptView->promptTextView()->toPlainText();
    const ExplicitWordMatch match = ExplicitWordFilter::checkPrompt(text);
    if (match.found) {
        m_promptView->markBannedWords(match.words);
        showNsfwToast(*this);
        return;
    }
    if (m_delegate) m_delegate->updatePrompt(prompt.value_or(QString()));
    PromptHistoryManager::shared().savePrompt(text);
    // The request and the weak delegate are copied out so that the completion does not touch this
    // sheet, which may be gone by the time it runs.
    const std::optional<InpaintingDetail> request = requestObj;
    WeakDelegate<IPEditDelegate> target(m_delegate.get());
    dismiss(true, [request, target] {
        // Generation starts only after the dismissal, and not at all if the result screen has gone
        // or no request was ever configured.
        if (request && target) target->generateMore(*request);
    });
}

// newImage is true for a new upload and false for editing the current picture. The delegate opens
// the photo lab once this sheet is out of the way, so the completion holds only a weak target.
void IPEditBottomViewController::closeForPhotoLab(bool newImage)
{
    WeakDelegate<IPEditDelegate> target(m_delegate.get());
    dismiss(true, [target, newImage] {
        if (target) target->openPhotoLab(newImage);
    });
}

void IPEditBottomViewController::presentAdvanceSettings()
{
    // Without a registered factory the tap does nothing.
    if (!Storyboard::contains(IPAdvanceSheetConfigurable::kStoryboard, IPAdvanceSheetConfigurable::kIdentifier)) return;
    auto sheet = Storyboard(IPAdvanceSheetConfigurable::kStoryboard).instantiate(IPAdvanceSheetConfigurable::kIdentifier);
    if (!sheet) return;
    auto* navigation = dynamic_cast<NavigationController*>(sheet.get());
    // The settings screen may come wrapped in a navigation controller. Then the first controller
    // of its stack is configured; with an empty stack or no navigation controller, the sheet
    // itself is tried.
    const auto stack = navigation ? navigation->viewControllers() : NavigationController::Stack();
    if (auto* settings = dynamic_cast<IPAdvanceSheetConfigurable*>(stack.empty() ? sheet.get() : stack.front().get())) {
        // The default value only makes the fields below readable. Without a request the host
        // passes nullopt and false, not the defaults of InpaintingDetail.
        const InpaintingDetail request = requestObj.value_or(InpaintingDetail{});
        settings->configureAdvanceSheet(this, requestObj ? request.negative_prompt : std::nullopt,
                                        requestObj ? std::optional(request.cfg) : std::nullopt,
                                        requestObj ? request.seed : std::nullopt, requestObj && request.isFixedSeed);
    }
    sheet->setModalPresentationStyle(ModalPresentationStyle::PageSheet);
    if (auto* controller = sheet->sheetPresentationController()) {
        controller->setDetents({SheetDetent::large()});
        controller->setPrefersGrabberVisible(true);
    }
    present(sheet, true);
}

// A cleared field is stored as an empty string, not as nullopt.
void IPEditBottomViewController::negativePromptChanged(const QString& text)
{
    if (requestObj) requestObj->negative_prompt = text;
}

// The seed and its fixed flag arrive in separate calls and are stored separately; neither call
// changes the other value.
void IPEditBottomViewController::seedChanged(std::optional<quint64> seed)
{
    if (requestObj) requestObj->seed = seed;
}

void IPEditBottomViewController::cfgChanged(float value)
{
    // The event call is made even without a request; only storing the value depends on one.
    AnalyticalManager::shared().logEventOnce(QStringLiteral("Inpainting_EP_Advance_settings_CFG_Scale"));
    if (requestObj) requestObj->cfg = value;
}

// Repaints the indicator at once instead of waiting for the next viewWillAppear, and stores the
// flag so that later refreshes agree.
void IPEditBottomViewController::advanceSettingsUsed(bool used)
{
    m_advanceSettingsView->setIsUsed(used);
    m_advanceSettingsView->pinkView()->setVisible(used);
    HomeViewModel::shared().IPAdvanceUsage = used;
}

void IPEditBottomViewController::seedFixedChanged(bool fixed)
{
    if (requestObj) requestObj->isFixedSeed = fixed;
}

} // namespace ornivel
