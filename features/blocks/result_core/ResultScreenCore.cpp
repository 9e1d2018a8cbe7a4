/*
 * Runs a result screen: it shows picture collections above an action bar and a bottom input, and
 * follows the view model's published processing, error and not-kept values. Processing turning
 * true presents the progress screen; turning false dismisses it, and only then is the job lock
 * released and the new picture announced. Errors wait until presentations are still, then become
 * dialogs whose buttons retry, discard, write to support or leave. Subscriptions live from
 * viewWillAppear to viewWillDisappear, and m_processing, m_jobLock and m_requestCancelled together
 * decide whether a press sends and whether a failure is shown.
 */
#include "features/blocks/result_core/ResultScreenCore.h"
#include "features/blocks/result_core/ResultViewModelCore.h"

#include "data/storage/LocalImagesManager.h"
#include "features/blocks/prompt/PromptCustomTextView.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/views/Button.h"
#include "ui/style/FontFace.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewAlpha.h"
#include "features/blocks/results/ProgressViewController.h"
#include "platform/kit/controllers/PresentationStack.h"
#include "platform/kit/input/UserInteraction.h"
#include "platform/kit/controllers/Window.h"
#include "features/blocks/results/ResultCollectionsComponentViewController.h"
#include "features/blocks/results/SaveViewController.h"
#include "features/blocks/results/SingleResultCollectionFullScreenImagePreviewViewController.h"
#include "platform/core/Diagnostics.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/input/GestureState.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/input/LongPressGestureRecognizer.h"
#include "platform/kit/services/MailComposer.h"
#include "platform/kit/services/MailDraft.h"
#include "platform/kit/controllers/NavigationBar.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/kit/input/TapGestureRecognizer.h"
#include "platform/settings/Settings.h"
#include "ui/analytics/AnalyticalManager.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/FailureDialog.h"
#include "ui/dialogs/IconViews.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/NotKeptAlert.h"
#include "ui/dialogs/ViewControllerAlerts.h"
#include "ui/dialogs/ViewControllerEmbedding.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/dialogs/ViewControllerPresentation.h"

#include <QSet>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ornivel {

ResultScreenTraits ResultScreenTraits::ofFeature(const QString& eventPrefix, const QString& touchPoint,
                                                 const QString& feedbackFeature)
{
    // Event names are the prefix plus a fixed suffix, so a prefix of "Remix" gives "Remix_Save"
    // and "Remix_SS_Download_All". Changing a suffix here renames that event for each feature that
    // builds its traits this way.
    ResultScreenTraits traits;
    traits.saveTouchPoint = touchPoint;
    traits.saveTapEvent = eventPrefix + QStringLiteral("_Save");
    traits.saveCountsTap = false; // the text-to-image screen keeps the shared counter
    traits.bulkSaveEvents = {eventPrefix + QStringLiteral("_SS_Download_Image"), eventPrefix + QStringLiteral("_SS_Download_Collection"),
                             eventPrefix + QStringLiteral("_SS_Download_All")};
    traits.feedbackFeature = feedbackFeature;
    traits.customizeEvent = eventPrefix + QStringLiteral("_Enhance");
    traits.faceFixEvent = eventPrefix + QStringLiteral("_FaceFix");
    traits.upscaleEvent = eventPrefix + QStringLiteral("_Upscale");
    traits.feedbackEvent = eventPrefix + QStringLiteral("_Feedback_Icon");
    traits.isRemixRowHidden = true;
    return traits;
}

ResultScreenCore::ResultScreenCore(ResultScreenTraits traits) : m_traits(std::move(traits))
{
    supportAddress = Settings::shared().supportEmail;
}

ResultScreenCore::~ResultScreenCore() = default;

ResultCollectionsComponentViewController& ResultScreenCore::collectionsComponent()
{
    // Built on first use, so callers may ask before the view has loaded. If the storyboard yields
    // nothing, a plain instance takes its place, which is why a reference can be returned;
    // delegate and data source are wired once, at creation.
    if (!m_collections) {
        m_collections = Storyboard(QStringLiteral("ResultCollectionsComponent")).instantiateInitial<ResultCollectionsComponentViewController>();
        if (!m_collections) m_collections = std::make_shared<ResultCollectionsComponentViewController>();
        m_collections->delegate.reset(this);
        m_collections->dataSource.reset(this);
    }
    return *m_collections;
}

void ResultScreenCore::loadView()
{
    BaseViewController::loadView();
    auto* outer = new QVBoxLayout(view());
    outer->setContentsMargins(0, 0, 0, 0);
    // The pictures keep their full size; the bottom input scrolls below them.
    auto* scroll = new QScrollArea(view());
    scroll->setObjectName(QStringLiteral("contentView"));
    // Keeps the content as wide as the viewport, so the collections container follows the screen's
    // width. eventFilter() derives the container's height from that width.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    outer->addWidget(scroll);
    auto* content = new QWidget;
    content->setAutoFillBackground(false);
    scroll->setWidget(content);
    auto* layout = new QVBoxLayout(content);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_collectionsContainer = new QWidget(content);
    m_collectionsContainer->setObjectName(QStringLiteral("collectionsComponentContainerView"));
    m_collectionsContainer->installEventFilter(this);
    m_actionBar = new QWidget(content);
    m_actionBar->setObjectName(QStringLiteral("actionBar"));
    m_bottomContainer = new QWidget(content);
    m_bottomContainer->setObjectName(QStringLiteral("bottomContainerView"));
    layout->addWidget(m_collectionsContainer);
    layout->addWidget(m_actionBar);
    layout->addWidget(m_bottomContainer);
    layout->addStretch();
}

bool ResultScreenCore::eventFilter(QObject* watched, QEvent* event)
{
    // The pages are as tall as the screen is wide (less the component's reduction), over the row.
    if (watched == m_collectionsContainer && event->type() == QEvent::Resize) {
        const int width = m_collectionsContainer->width();
        const int height = int(width - ResultCollectionsComponentViewController::kPageHeightReduction
                               + ResultCollectionsComponentViewController::kRowTopSpacing
                               + ResultCollectionsComponentViewController::kRowHeight + 16);
        // setFixedHeight() causes another resize event. The height depends on the width alone, so
        // the nested event computes the same number, finds it already set and stops here. A window
        // 40 wider makes the container 40 taller.
        if (m_collectionsContainer->minimumHeight() != height) {
            m_collectionsContainer->setFixedHeight(height);
            // Resized inside its own resize, the container tells nobody of its new height: the
            // collections would keep the height it had a moment ago.
            if (QWidget* collections = m_collections ? m_collections->viewIfLoaded() : nullptr)
                collections->setGeometry(m_collectionsContainer->rect());
        }
    }
    return BaseViewController::eventFilter(watched, event);
}

void ResultScreenCore::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    setupViews();
}

void ResultScreenCore::setupViews()
{
    // Called for its side effect: it fills m_collections, which the next line passes on directly
    // and which would otherwise be null if nobody had asked for the component yet.
    collectionsComponent();
    embedChild(*this, m_collections, m_collectionsContainer);
    progressVC = std::make_shared<ProgressViewController>();
    progressVC->delegate.reset(this);
    dialogVC = std::make_shared<DialogViewController>();
    dialogVC->delegate.reset(this);

    // The lambdas below hold this plain pointer, so they are valid only while m_collections keeps
    // the component alive. collectionsComponent() creates it only when the member is empty, so a
    // later call does not swap it out from under them.
    ResultCollectionsComponentViewController* component = m_collections.get();
    BulkSaveRoad::Source source;
    source.selectedImageIsNsfw = [component] { return component->selectedImageIsNsfw(); };
    source.selectedImage = [component] { return component->selectedImage(); };
    source.visibleCollectionImages = [component] { return component->visibleCollectionImages(); };
    source.allCollectionImages = [component] { return component->allCollectionImages(); };
    source.collectionCount = [component] { return int(component->collectionsDataProvider().imageCollections().size()); };
    bulkSaveRoad = std::make_unique<BulkSaveRoad>(*this, std::move(source), m_traits.bulkSaveEvents);
}

void ResultScreenCore::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    // Renewed on each appearance because viewWillDisappear() drops the subscriptions. It also
    // comes before viewDidAppear() sends the first request, so that request's processing change is
    // not missed.
    bindViewModel();
    refreshBottomInput();
    setupNavigationBar();
}

void ResultScreenCore::viewDidAppear(bool animated)
{
    BaseViewController::viewDidAppear(animated);
    if (hasInitiatedInitialCall) return;
    // Set before sending, so returning to this screen from another one does not start a second
    // initial run. It stays set even when startInitialRequest() finds no view model and sends
    // nothing.
    hasInitiatedInitialCall = true;
    startInitialRequest();
}

void ResultScreenCore::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    cancellables.clear();
    handBackDetail();
}

void ResultScreenCore::startInitialRequest()
{
    if (!resultViewModel()) return;
    // An empty retry means that a later Retry runs generateAgain(), the same call that is made
    // here.
    beginRequest({});
    generateAgain();
}

// Call this once per screen: a QWidget takes only one layout, and this installs the one for the
// bottom container. The input becomes a child controller before its view enters the layout and is
// told of its new parent last. The prompt's own generator entry and the input's generate button
// are hidden; either pointer may be null.
void ResultScreenCore::embedBottomInput(const std::shared_ptr<ViewController>& input, PromptCustomTextView* prompt,
                                        QWidget* generateButton)
{
    // In a layout rather than pinned, so that the container takes the input's own height.
    addChild(input);
    auto* layout = new QVBoxLayout(m_bottomContainer);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(input->view());
    input->view()->show();
    input->didMoveToParent(this);
    if (prompt) {
        prompt->setIsGeneratePromptHidden(true);
        if (Button* button = prompt->generatePromptBtn()) button->hide();
    }
    if (generateButton) generateButton->hide();
}

// The row's layout is created with the first button and reused for later ones. Equal stretch
// shares out the width: three buttons in a bar 360 wide have 360 - 32 of margins - 24 of gaps =
// 304, so about 101 each.
Button* ResultScreenCore::addActionButton(const QString& title, const QString& name, bool primary)
{
    auto* layout = qobject_cast<QHBoxLayout*>(m_actionBar->layout());
    if (!layout) {
        layout = new QHBoxLayout(m_actionBar);
        layout->setContentsMargins(16, 8, 16, 8);
        layout->setSpacing(12);
    }
    auto* button = new Button(title, m_actionBar);
    button->setObjectName(name);
    button->setFont(Typography::font(FontFace::SemiBold, 16));
    button->setMinimumHeight(48);
    // In a narrow window the titles end in "…" rather than push the row past the edge.
    button->setTitleTruncates(true);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setBackgroundColor(primary ? UIColor::orNeutral(UIColor::primary()) : UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    button->setTitleColor(primary ? UIColor::orNeutral(UIColor::onPrimary()) : UIColor::orNeutral(UIColor::onSurface()));
    layout->addWidget(button, 1);
    return button;
}

Button* ResultScreenCore::generateMoreButton() const { return m_generateMoreButton; }

Button* ResultScreenCore::addGenerateMoreButton(std::function<void()> action)
{
    m_generateMoreButton = addActionButton(localized(QStringLiteral("Generate More")), QStringLiteral("generateMoreButton"), true);
    // The press goes through sendJob(), so the action does not run while another job holds the
    // lock or is still processing.
    connect(m_generateMoreButton, &Button::clicked, this, [this, action = std::move(action)] { sendJob(action); });
    return m_generateMoreButton;
}

void ResultScreenCore::setGenerateMoreEnabled(bool enabled)
{
    if (!m_generateMoreButton) return;
    UserInteraction::setEnabled(m_generateMoreButton, enabled);
    m_generateMoreButton->setEnabled(enabled);
    ViewAlpha::setAlpha(m_generateMoreButton, enabled ? 1.0 : 0.38);
}

void ResultScreenCore::beginGenerateMore()
{
    // Set before the run starts, because handleProcessingChange() presents this same object as
    // soon as processing turns true.
    if (progressVC) progressVC->progressType = ProgressType::Generate;
    beginRequest({});
}

// Clears the old subscriptions first, so binding again on each appearance never makes a handler
// run twice for one change. Each source may be null and is then skipped. The callbacks hold a
// QPointer, so one that fires after the screen is gone does nothing.
void ResultScreenCore::bindViewModel()
{
    cancellables.clear();
    QPointer<ResultScreenCore> self(this);
    if (Published<bool>* processing = processingSource()) {
        cancellables.push_back(processing->sink([self](bool shown) {
            if (self) self->handleProcessingChange(shown);
        }));
    }
    if (Published<std::optional<OrnivelError>>* error = errorSource()) {
        cancellables.push_back(error->sink([self](const std::optional<OrnivelError>& value) {
            if (self) self->handleError(value);
        }));
    }
    if (ResultViewModelCore* model = resultViewModel()) {
        cancellables.push_back(model->notKept.sink([self](const std::optional<FileNotWritten>& why) {
            if (self && why) self->sayNotKept(*why);
        }));
    }
}

void ResultScreenCore::sayNotKept(const FileNotWritten& why)
{
    // The clearing publishes none, which the sink in bindViewModel() ignores. Without it the same
    // notice would stay in the model after it has been said.
    if (ResultViewModelCore* model = resultViewModel()) model->notKept.set(std::nullopt);
    // Said once the progress screen has gone, over the picture it is about.
    QPointer<ResultScreenCore> self(this);
    const auto say = [self, why] {
        if (self) NotKeptAlert::show(*self, why);
    };
    if (Window* window = this->window())
        window->presentationStack().whenIdle(this, say);
    else
        say();
}

// Lets one job through at a time. The check after send() relies on processing turning true during
// that call: if it did, the lock stays held until the progress screen has gone. A second press
// therefore returns false both during the run and while its progress screen is closing. True means
// that send() was called, not that it sent a request.
bool ResultScreenCore::sendJob(const std::function<void()>& send)
{
    if (m_processing || !m_jobLock.take()) return false;
    send();
    // A press that sent nothing (a tip shown in its place, no picture to vary) holds nothing.
    if (!m_processing) m_jobLock.release();
    return true;
}

void ResultScreenCore::handleProcessingChange(bool processing)
{
    // Stored before anything else, because dismissProgressOnceShown() gives up while m_processing
    // is true and sendJob() reads it right after sending.
    m_processing = processing;
    if (!progressVC) {
        // With no progress screen there is no dismissal to wait for, so the end of processing
        // frees the lock directly.
        if (!processing) m_jobLock.release();
        return;
    }
    if (processing) {
        progressVC->loadingTimerValue = progressLoadingTimer();
        presentProgress(*this, progressVC);
    } else {
        dismissProgressOnceShown();
    }
}

void ResultScreenCore::dismissProgressOnceShown()
{
    if (!progressVC || m_processing) return;
    // The job ends for the lock once its result is on show, not when its reply is handled: until
    // the progress screen has gone, a press is still on the job that brought it.
    Window* window = progressVC->window();
    // Without a window the progress screen is not on show, so no completion would come to release
    // the lock; it is released here instead.
    if (!window) {
        m_jobLock.release();
        return;
    }
    // A quick reply can come while the progress screen is still coming in: look again once that
    // transition has ended, as processing may have started again meanwhile. Its picture then shows
    // at once, without a second transition to wait out.
    const bool comingIn = progressVC->isBeingPresented();
    window->presentationStack().whenIdle(this, [this, comingIn] {
        // Everything is checked again because the wait may have been long: a new run keeps the
        // screen and the lock, and a screen that has meanwhile closed by itself only needs the
        // lock released.
        if (!progressVC || m_processing) return;
        if (!progressVC->presentingViewController()) {
            m_jobLock.release();
            return;
        }
        QPointer<ResultScreenCore> self(this);
        progressVC->dismiss(!comingIn, [self] {
            if (self && !self->m_processing) self->m_jobLock.release();
        });
        // Queued after the dismissal has begun, so the announcement waits for that transition to
        // end. If it came earlier, sayArrival() would still find a presenter and return.
        if (Window* shown = this->window()) shown->presentationStack().whenIdle(this, [this] { sayArrival(); });
    });
}

// Remembers the arrival instead of announcing it at once, since the progress screen may still
// cover the picture. This call and the end of the dismissal both try sayArrival(), and the first
// that passes its checks clears the flag. Two pictures arriving before that are announced once.
void ResultScreenCore::generatedPictureArrived()
{
    m_arrivalUnsaid = true;
    if (Window* shown = window()) shown->presentationStack().whenIdle(this, [this] { sayArrival(); });
}

void ResultScreenCore::sayArrival()
{
    // Once the run has ended and its progress screen has gone, whichever comes last.
    if (!m_arrivalUnsaid || m_processing || (progressVC && progressVC->presentingViewController())) return;
    m_arrivalUnsaid = false;
    Accessibility::announceText(view(), collectionsComponent().shownPictureName());
}

void ResultScreenCore::handleError(const std::optional<OrnivelError>& error)
{
    if (!error) return;
    // A face fix that failed takes its dialog and timer down before the error shows.
    if (m_faceFixDialog) {
        // Copied before the source is cleared, because the parameter may refer to the very value
        // being cleared. The copy goes through this handler again after the close, and gets past
        // this branch only once m_faceFixDialog is null.
        const std::optional<OrnivelError> pending = error;
        if (Published<std::optional<OrnivelError>>* source = errorSource()) source->set(std::nullopt);
        QPointer<ResultScreenCore> self(this);
        closeFaceFixDialog([self, pending] {
            if (self) self->handleError(pending);
        });
        return;
    }
    const OrnivelError shown = *error;
    // Clearing republishes none, which this handler ignores.
    if (Published<std::optional<OrnivelError>>* source = errorSource()) source->set(std::nullopt);
    // The progress screen's time-out cancels the request first and reports once the screen has
    // gone, so the cancelled request's failure can come before that word: what it shows is
    // decided once the presentations are still.
    QPointer<ResultScreenCore> self(this);
    const auto show = [self, shown] {
        if (self) self->showFailure(shown);
    };
    if (Window* window = this->window())
        window->presentationStack().whenIdle(this, show);
    else
        show();
}

// FailureDialog gets the first say, and the switch covers what it does not map. Kinds that match
// neither are logged without a dialog, so the user sees nothing for them.
void ResultScreenCore::showFailure(const OrnivelError& failure)
{
    if (m_requestCancelled) return; // the user gave the request up; its failure is no news
    if (const auto dialog = FailureDialog::of(failure)) return showSharedDialog(dialog->type, dialog->message);
    switch (failure.kind()) {
    case OrnivelError::Case::custom: showSharedDialog(DialogType::Custom, failure.customText()); break;
    case OrnivelError::Case::ResponseError: showSharedDialog(DialogType::ProcessingFailed); break;
    case OrnivelError::Case::NSFW: showSharedDialog(DialogType::ExplicitWords); break;
    default: Diagnostics::log(QStringLiteral("handleError"), failure.errorDescription()); break;
    }
}

void ResultScreenCore::showSharedDialog(DialogType type, const std::optional<QString>& customMessage)
{
    showDialog(*this, dialogVC, type, customMessage);
}

// Call this before sending a new request. It replaces the previous run's retry and lowers the
// cancelled flag; while that flag is up, showFailure() drops the failure silently.
void ResultScreenCore::beginRequest(std::function<void()> retry)
{
    m_retry = std::move(retry);
    m_requestCancelled = false;
}

// Setting false goes through the subscription to handleProcessingChange(), which takes the
// progress screen down. The screen then leaves only if it holds no picture: after a cancelled
// first run the total is 0 and it pops, while with one earlier picture it stays.
void ResultScreenCore::endProcessing()
{
    if (Published<bool>* processing = processingSource()) processing->set(false);
    leaveIfNoResults();
}

void ResultScreenCore::leaveIfNoResults()
{
    if (collectionsComponent().collectionsDataProvider().totalImagesCount() == 0) pop();
}

void ResultScreenCore::pop()
{
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

void ResultScreenCore::retryLastRequest()
{
    if (m_retry) {
        // Runs from a copy because the retry may itself call beginRequest(), which assigns m_retry
        // and would destroy the function while it is still running.
        std::function<void()> retry = m_retry;
        m_requestCancelled = false;
        retry();
    } else {
        generateAgain();
    }
}

// Lists each file once, in the order first met, skipping empty paths. Two wrappers sharing base
// path "a", the second with processed path "b", give "a" and "b": the first adds "a" and skips its
// empty processed path, the second skips "a" and adds "b".
QList<QString> ResultScreenCore::referencedFiles()
{
    QSet<QString> seen;
    QList<QString> files;
    for (const ImagesCollectionData& collection : collectionsComponent().collectionsDataProvider().imageCollections()) {
        for (const ImageDataWrapper& wrapper : collection.imageWrappers) {
            for (const QString& path : {wrapper.imageProvider.basePath, wrapper.imageProvider.processedImagePath}) {
                if (!path.isEmpty() && !seen.contains(path)) {
                    seen.insert(path);
                    files << path;
                }
            }
        }
    }
    return files;
}

void ResultScreenCore::discardResults()
{
    // The paths are read and the files deleted before leaving, while the collections still name
    // them. With no file manager or no paths, the screen simply pops.
    if (LocalImagesManager* files = resultFiles()) {
        const QList<QString> paths = referencedFiles();
        if (!paths.isEmpty()) files->deleteImages(QStringList(paths));
    }
    pop();
}

// The mail check comes before the subject check, so a device that cannot send mail shows the alert
// even when there is no subject. With mail available and no subject, nothing opens.
void ResultScreenCore::composeSupportMail(const std::optional<QString>& subject)
{
    std::shared_ptr<MailComposer> composer = MailComposer::shared();
    if (!composer || !composer->canSendMail()) {
        showAlert(*this, QStringLiteral("Error"), QStringLiteral("Cannot send email\nPlease check your email configuration"), false,
                  QStringLiteral("Dismiss"));
        return;
    }
    if (!subject) return;
    MailDraft draft;
    draft.to = QStringList{supportAddress};
    draft.subject = *subject; // the composer percent-encodes every part of the address
    composer->compose(draft, [](MailComposer::Result) {});
}

// Runs the follow-up when the dismissal completes, so whatever it presents does not collide with
// the dialog going away. An empty function means just close. Without a dialog the follow-up is
// dropped, not run at once.
void ResultScreenCore::afterDialogDismissed(std::function<void()> followUp)
{
    if (!dialogVC) return;
    QPointer<ResultScreenCore> self(this);
    dialogVC->dismiss(true, [self, followUp = std::move(followUp)] {
        if (self && followUp) followUp();
    });
}

void ResultScreenCore::dialogPrimaryTapped()
{
    const std::optional<DialogType> type = currentDialogType();
    if (!type) {
        Diagnostics::log(QStringLiteral("currentDialogType"), QStringLiteral("none"));
        return;
    }
    switch (*type) {
    case DialogType::DiscardResult:
    case DialogType::ExplicitWords: afterDialogDismissed({}); break;
    case DialogType::ProcessingFailed:
    case DialogType::NoInternetConnection:
    // A retry passes through sendJob() like a button press, so it takes the same lock and is
    // refused while another job is running.
    case DialogType::Custom: afterDialogDismissed([this] { sendJob([this] { retryLastRequest(); }); }); break;
    default: break;
    }
}

// The type decides what the second button means: for DiscardResult it deletes the files and
// leaves, for the processing and connection failures it leaves only an empty screen, and for
// Custom the button's text becomes the subject of the support mail.
void ResultScreenCore::dialogSecondaryTapped(const std::optional<QString>& text)
{
    const std::optional<DialogType> type = currentDialogType();
    if (!type) {
        Diagnostics::log(QStringLiteral("currentDialogType"), QStringLiteral("none"));
        return;
    }
    switch (*type) {
    case DialogType::DiscardResult: afterDialogDismissed([this] { discardResults(); }); break;
    case DialogType::ProcessingFailed:
    case DialogType::NoInternetConnection: afterDialogDismissed([this] { leaveIfNoResults(); }); break;
    case DialogType::ExplicitWords: afterDialogDismissed({}); break;
    case DialogType::Custom: afterDialogDismissed([this, text] { composeSupportMail(text); }); break;
    default: break;
    }
}

void ResultScreenCore::didTapPrimary(DialogViewController&) { dialogPrimaryTapped(); }
void ResultScreenCore::didTapSecondary(DialogViewController&, const QString& text) { dialogSecondaryTapped(text); }

void ResultScreenCore::didClose(DialogViewController&)
{
    // Closing the dialog counts as giving the request up. The flag goes up before processing ends,
    // so a failure that is reported afterwards is not shown.
    m_requestCancelled = true;
    endProcessing();
}

// Raised before the progress screen goes, so a failure published while it is closing is already
// ignored. Processing is ended later, in progressDidClose().
void ResultScreenCore::progressWillClose(ProgressViewController&)
{
    m_requestCancelled = true;
}

void ResultScreenCore::progressDidClose(ProgressViewController&)
{
    m_requestCancelled = true;
    endProcessing();
}

void ResultScreenCore::progressDidFail(ProgressViewController&)
{
    // The time-out cancelled the request; its own failure is not shown a second time.
    m_requestCancelled = true;
    showSharedDialog(DialogType::ProcessingFailed);
}

// Going back asks first: the primary button only closes the dialog, and the secondary one leads to
// discardResults().
void ResultScreenCore::didTapOnBackButton() { showSharedDialog(DialogType::DiscardResult); }

} // namespace ornivel
