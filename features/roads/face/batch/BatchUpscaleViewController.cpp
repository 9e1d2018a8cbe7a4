/*
 * Lets the user choose pictures, packs them into an archive on a worker, sends it and opens the
 * results screen with what comes back. Control runs from loadPicked or upScale through startBatch,
 * send, handleReply and extractImagesFromResultantImagesData to a completion, which here is
 * openResults. m_batch numbers the sends, so that a late reply to an older one is recognised.
 * m_retry holds the completion while a failure dialog may offer another send; the archive has to
 * stay on disk for as long, and endBatch gives up both together.
 */
#include "features/roads/face/batch/BatchUpscaleViewController.h"

#include "features/roads/face/batch/BatchUpscaleResultsViewController.h"
#include "features/blocks/results/ProgressType.h"
#include "features/blocks/results/ProgressViewController.h"
#include "data/storage/FileNotWritten.h"
#include "platform/core/Diagnostics.h"
#include "platform/di/SharedContainer.h"
#include "platform/dispatch/BackgroundWork.h"
#include "platform/dispatch/MainQueue.h"
#include "platform/kit/base/Accessibility.h"
#include "platform/kit/controllers/BarButtonItem.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/base/ImageAssets.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "platform/kit/services/MailComposer.h"
#include "platform/kit/services/MailDraft.h"
#include "platform/kit/controllers/NavigationController.h"
#include "platform/kit/controllers/NavigationItem.h"
#include "platform/kit/controllers/Storyboard.h"
#include "platform/photos/PhotoLibrary.h"
#include "platform/settings/Settings.h"
#include "ui/dialogs/DialogViewController.h"
#include "ui/dialogs/FailureDialog.h"
#include "ui/dialogs/NavigationBarBackButtonView.h"
#include "ui/dialogs/ViewControllerAlerts.h"
#include "ui/dialogs/ViewControllerOverlays.h"
#include "ui/dialogs/ViewControllerPresentation.h"
#include "ui/photolab/PhotoPickerViewController.h"
#include "ui/style/Typography.h"
#include "ui/style/UIColor.h"

#include <QFile>
#include <QFileInfo>
#include <QVBoxLayout>

namespace ornivel {

BatchUpscaleViewController::BatchUpscaleViewController()
    : BaseViewController(kIdentifier)
    , viewModel(SharedContainer::get())
{
}

BatchUpscaleViewController::~BatchUpscaleViewController() = default;

void BatchUpscaleViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("batchUpscaleView"));
    root->layer().setBackgroundColor(UIColor::orNeutral(UIColor::surface()));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(24, 24, 24, 32);
    column->setSpacing(12);
    // This stretch and the equal one after the texts share the free height, which centres the icon
    // and texts and keeps the button at the bottom.
    column->addStretch(1);
    auto* icon = new ImageView(ImageAssets::named(QStringLiteral("gallery-export")), root);
    icon->setRenderingMode(ImageRenderingMode::Template);
    icon->setTintColor(UIColor::orNeutral(UIColor::primary()));
    icon->setContentMode(ContentMode::ScaleAspectFit);
    icon->setFixedSize(64, 64);
    column->addWidget(icon, 0, Qt::AlignHCenter);
    auto* heading = new Label(localized(QStringLiteral("Upscale many pictures at once")), root);
    heading->setFont(Typography::font(FontFace::SemiBold, 20));
    heading->setTextColor(UIColor::orNeutral(UIColor::onSurface()));
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto* body = new Label(localized(QStringLiteral("Choose the pictures from your gallery; they are upscaled together and come back ready to save.")), root);
    body->setFont(Typography::font(FontFace::Regular, 14));
    body->setTextColor(UIColor::orNeutral(UIColor::onSurfaceVariant1()));
    body->setAlignment(Qt::AlignCenter);
    body->setWordWrap(true);
    column->addWidget(body);
    column->addStretch(1);
    m_galleryButton = new Button(localized(QStringLiteral("Choose from Gallery")), root);
    m_galleryButton->setObjectName(QStringLiteral("galleryButton"));
    m_galleryButton->setFont(Typography::font(FontFace::SemiBold, 16));
    m_galleryButton->setBackgroundColor(UIColor::orNeutral(UIColor::primary()));
    m_galleryButton->setTitleColor(UIColor::orNeutral(UIColor::onPrimary()));
    m_galleryButton->setCornerRadius(16);
    m_galleryButton->setFixedHeight(56);
    m_galleryButton->setCursor(Qt::PointingHandCursor);
    column->addWidget(m_galleryButton);
    // The heading and the body say what the button is for: read with it, not loose on the screen.
    m_galleryButton->setAccessibleDescription(heading->text() + QLatin1Char(' ') + body->text());
    Accessibility::setLabelFor(heading, m_galleryButton);
    Accessibility::setLabelFor(body, m_galleryButton);
    connect(m_galleryButton, &Button::clicked, this, &BatchUpscaleViewController::didTapGalleryButton);
    setView(root);
}

void BatchUpscaleViewController::viewDidLoad()
{
    // One dialog serves every failure of this screen. It must exist before showErrorDialog is
    // called, and its buttons come back to didTapPrimary and didTapSecondary.
    dialogVC = std::make_shared<DialogViewController>();
    dialogVC->delegate.reset(this);
}

Button* BatchUpscaleViewController::galleryButton() { view(); return m_galleryButton; }

ProgressViewController& BatchUpscaleViewController::progressViewController()
{
    // Made on first use and kept for later batches. handleReply may call this when no progress was
    // ever shown; the new controller then simply has no presenter.
    if (!m_progress) {
        m_progress = std::make_shared<ProgressViewController>();
        m_progress->progressType = ProgressType::Enhance;
        m_progress->delegate.reset(this);
        m_progress->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
        m_progress->setModalTransitionStyle(ModalTransitionStyle::CrossDissolve);
    }
    return *m_progress;
}

void BatchUpscaleViewController::viewWillAppear(bool animated)
{
    BaseViewController::viewWillAppear(animated);
    NavigationController* navigation = navigationController();
    // Without a navigation controller there is no bar to show and none to put a back control in.
    if (!navigation) return;
    navigation->setNavigationBarHidden(false, true);
    QPointer<BatchUpscaleViewController> self(this);
    // A new back control is made at each appearance and replaces the one before it.
    auto* back = new NavigationBarBackButtonView(localized(QStringLiteral("Choose Images")), navigation, [self] {
        if (self) self->didTapOnBackButton();
    });
    back->setObjectName(QStringLiteral("backControl"));
    navigationItem()->setLeftBarButtonItem(std::make_shared<BarButtonItem>(back));
}

void BatchUpscaleViewController::viewWillDisappear(bool animated)
{
    BaseViewController::viewWillDisappear(animated);
    if (NavigationController* navigation = navigationController()) navigation->setNavigationBarHidden(true, animated);
}

void BatchUpscaleViewController::didTapOnBackButton()
{
    if (NavigationController* navigation = navigationController()) navigation->popViewController(true);
}

// Picking.

void BatchUpscaleViewController::didTapGalleryButton()
{
    PhotoPickerConfiguration configuration;
    configuration.selectionLimit = maxAssetsCount;
    auto picker = std::make_shared<PhotoPickerViewController>(configuration);
    picker->setDelegate(this);
    present(picker, true);
}

void BatchUpscaleViewController::photoPickerDidFinishPicking(PhotoPickerViewController& picker, const std::vector<PhotoAsset>& results)
{
    QPointer<BatchUpscaleViewController> self(this);
    // The batch starts only after the picker has gone, because startBatch puts its loader over
    // this screen. The results are copied, since the reference may not outlive the picker.
    picker.dismiss(true, [self, results] {
        if (self) self->loadPicked(results);
    });
}

void BatchUpscaleViewController::loadPicked(const std::vector<PhotoAsset>& results)
{
    // Without a choice no loader comes up and nothing is packed.
    if (results.empty()) return;
    // The files are decoded one at a time as the batch is packed, not all at once here.
    QStringList files;
    for (const PhotoAsset& asset : results) {
        Diagnostics::log(QStringLiteral("photoPickerDidFinishPicking(_:didFinishPicking:)"), QStringLiteral("processing image"));
        files << asset.path;
    }
    QPointer<BatchUpscaleViewController> self(this);
    // packing() only returns the work to do; startBatch runs it on a worker. The completion holds
    // a QPointer because the reply may come after the screen has been left.
    startBatch(viewModel.files.packing(files), [self](QList<UpscaledPicture> results) {
        if (self) self->openResults(results);
    });
}

void BatchUpscaleViewController::didPickImages(const QList<Image>& images)
{
    Diagnostics::log(QStringLiteral("didPickImages(_:)"), QStringLiteral("items at delegate recieving %1").arg(images.size()));
    QPointer<BatchUpscaleViewController> self(this);
    // The same path as for picked files, but starting from images already decoded in memory.
    upScale(images, [self](QList<UpscaledPicture> results) {
        if (self) self->openResults(results);
    });
}

// The batch.

void BatchUpscaleViewController::upScale(const QList<Image>& images, std::function<void(QList<UpscaledPicture>)> completion)
{
    // The completion is not called for an empty list, nor for any later failure: it runs only when
    // pictures have come back and were unpacked.
    if (images.isEmpty()) return;
    startBatch(viewModel.files.packing(images), std::move(completion));
}

void BatchUpscaleViewController::startBatch(std::function<BatchUpscaleFiles::Upload()> packing, Completion completion)
{
    // The loader covers the whole navigation controller when there is one, its bar included, so
    // the back control is covered as well.
    ViewController& cover = navigationController() ? *static_cast<ViewController*>(navigationController()) : *this;
    showLoader(cover);
    // The cover may be destroyed while the worker packs, so it is checked again before the loader
    // is taken down.
    QPointer<ViewController> coverGuard(&cover);
    BackgroundWork::run(std::move(packing), this, [this, coverGuard, completion = std::move(completion)](BatchUpscaleFiles::Upload upload) {
        if (coverGuard) hideLoader(*coverGuard);
        // Kept before any of the checks below, since send() takes the archive from viewModel.files
        // and endBatch removes the files there.
        viewModel.files.keepUpload(upload);
        // Nothing was sent yet: a plain failure, which names the full disk.
        if (upload.notWritten) return showNotPacked(*upload.notWritten);
        // Nothing that loaded as a picture: nothing more happens.
        if (upload.pictures == 0) return;
        // Pictures were read but no archive came of them; this ends in the log only, and nothing
        // is sent.
        if (!upload.archive) {
            Diagnostics::log(QStringLiteral("upScale(images:completion:)"), QStringLiteral("Failed zipping images"));
            return;
        }
        send(completion);
    });
}

void BatchUpscaleViewController::send(Completion completion)
{
    // Asked for anew at each call, so Try Again sends the archive already packed instead of
    // packing the pictures a second time.
    const std::optional<QUrl> archive = viewModel.files.uploadArchive();
    if (!archive) return;
    // The reply goes to its file as it arrives; without one there is nowhere to read it from.
    const std::optional<QUrl> replyFile = viewModel.files.replyFile();
    // Nothing can be received without a reply file, so the batch ends here and its upload files
    // go.
    if (!replyFile) return endBatch();
    // Remembered for the messages that name the folder when the reply could not be written there.
    m_replyFolder = QFileInfo(replyFile->toLocalFile()).path();
    m_retry.reset();
    // The reply below carries its own number. If batch 2 is sent while batch 1 is still out, the
    // reply to 1 finds 1 against 2; its file is removed and it returns without touching the flags
    // of batch 2.
    const quint64 batch = ++m_batch;
    // Must be set before execute(), whose reply clears it; the queued closure below reads it to
    // decide whether progress is still wanted.
    m_awaitingReply = true;
    m_closedByUser = false;
    QPointer<BatchUpscaleViewController> self(this);
    MainQueue::async(this, [self, batch] {
        // A reply quicker than this turn of the queue needs no progress screen.
        if (self && self->m_awaitingReply && batch == self->m_batch) presentProgress(*self, self->progressViewController().sharedFromThis());
    });
    viewModel.batchUpscale->execute(*archive, *replyFile, [self, batch, completion = std::move(completion)](FileResult result) {
        // Also false when the controller is gone, so the members are read below only while it
        // lives.
        const bool current = self && batch == self->m_batch;
        // A reply nobody reads is not kept.
        if ((!current || self->m_closedByUser) && result.isSuccess() && !result.value().inMemory()) QFile::remove(result.value().file);
        if (!current) return;
        self->m_awaitingReply = false;
        // The user closed this batch: its reply file was removed above, and now the upload files
        // go too, without any message.
        if (self->m_closedByUser) return self->endBatch();
        self->handleReply(std::move(result), completion);
    });
}

void BatchUpscaleViewController::endBatch()
{
    // The two belong together: a completion kept for a retry is of no use once the archive is
    // removed.
    m_retry.reset();
    viewModel.files.removeUploadFiles();
}

void BatchUpscaleViewController::handleReply(FileResult result, const Completion& completion)
{
    QPointer<BatchUpscaleViewController> self(this);
    ProgressViewController& progress = progressViewController();
    if (result.isFailure() && result.error().is(OrnivelError::Case::notWritten)) {
        // No retry is offered for a reply that could not be written, so the archive goes at once,
        // before the message is shown.
        endBatch();
        const FileNotWritten why = FileNotWritten::in(m_replyFolder, 1, result.error().notWrittenReason());
        Diagnostics::log(QStringLiteral("BatchUpscale"), QStringLiteral("The upscaled pictures could not be received: %1").arg(why.reason));
        const auto show = [self, why] {
            if (self) self->showNotReceived(why);
        };
        // An alert should not come up over a progress screen that is closing, so it waits for the
        // dismissal. If progress was never shown, it is queued for the next turn of the main queue
        // instead.
        if (progress.presentingViewController()) progress.dismiss(true, show);
        else MainQueue::async(this, show);
        return;
    }
    if (result.isFailure()) {
        // The archive stays while the dialog offers to send it again.
        m_retry = completion;
        // The progress screen is not dismissed here, because showDialog does that before it shows
        // the dialog.
        return showErrorDialog(result.error());
    }
    auto extract = [self, reply = std::move(result).value(), completion] {
        if (self) self->extractImagesFromResultantImagesData(reply, completion);
        else if (!reply.inMemory()) QFile::remove(reply.file);
    };
    // Unpacking shows a loader of its own, so it starts after the progress screen has gone. If the
    // controller is destroyed before that, the closure deletes the reply file, which nobody would
    // read any more.
    if (progress.presentingViewController()) progress.dismiss(true, extract);
    else MainQueue::async(this, extract);
}

void BatchUpscaleViewController::extractImagesFromResultantImagesData(const ReplyBody& reply, const Completion& completion)
{
    // A reply its file could not take is read from memory: paid for, it is shown, and its
    // pictures say why they are not kept.
    std::function<BatchUpscaleFiles::Unpacked()> reading = reply.inMemory()
        ? viewModel.files.reading(reply.bytes, FileNotWritten::in(m_replyFolder, reply.bytes.size(), reply.notWritten))
        : viewModel.files.reading(QUrl::fromLocalFile(reply.file));
    ViewController& cover = navigationController() ? *static_cast<ViewController*>(navigationController()) : *this;
    showLoader(cover);
    // Guarded as in startBatch: the cover may go away while the worker unpacks.
    QPointer<ViewController> coverGuard(&cover);
    // Unpacked and read on a worker: a large reply leaves the window answering.
    BackgroundWork::run(std::move(reading), this, [this, coverGuard, completion](BatchUpscaleFiles::Unpacked unpacked) {
        if (coverGuard) hideLoader(*coverGuard);
        const QString function = QStringLiteral("extractImagesFromResultantImagesData(_:completion:)");
        // No result at all only ends the batch with a log entry. A result that holds an error is
        // handled below, where the archive is kept for another try.
        if (!unpacked) {
            endBatch();
            return Diagnostics::log(function, QStringLiteral("failed images unzipping"));
        }
        // An archive that does not unpack whole is a failed batch, never a short list of results.
        if (unpacked->isFailure()) {
            // Set before the dialog is shown, since didTapPrimary offers a new send only while
            // this holds a completion.
            m_retry = completion;
            return showErrorDialog(unpacked->error());
        }
        // Past this point nothing is sent again, so the archive can go even if the list turns out
        // to be empty.
        endBatch();
        QList<UpscaledPicture> pictures = std::move(*unpacked).value();
        if (pictures.isEmpty()) {
            Diagnostics::log(function, QStringLiteral("no images received as results"));
            showAlert(*this, QStringLiteral("Error"), QStringLiteral("Data not received"), false, QStringLiteral("Dismiss"));
            return;
        }
        // Queued, so the completion, which opens the results screen, runs after this closure has
        // returned and not from inside it.
        MainQueue::async(this, [completion, pictures = std::move(pictures)] { completion(pictures); });
    });
}

void BatchUpscaleViewController::openResults(const QList<UpscaledPicture>& pictures)
{
    auto results = Storyboard(kStoryboard).instantiate<BatchUpscaleResultsViewController>(BatchUpscaleResultsViewController::kIdentifier);
    // Used when the storyboard gives no such screen, for example because its factories were not
    // registered; the results are shown either way.
    if (!results) results = std::make_shared<BatchUpscaleResultsViewController>();
    // Must come before the push: the results screen reads this list as its view loads and shows
    // the first picture from it.
    results->resultantImages = pictures;
    if (NavigationController* navigation = navigationController()) navigation->pushViewController(results, true);
}

// Failures.

void BatchUpscaleViewController::showNotPacked(const FileNotWritten& why)
{
    // A full disk has its own text, which names the folder. Other reasons go through told(), which
    // gets one wording with the folder and the reason and one with the reason alone.
    const QString message = why.diskFull
        ? localized(QStringLiteral("The pictures could not be prepared for upscaling: the disk that holds %1 is full. "
                                   "Free some space and try again. Nothing was sent."))
              .arg(why.folder)
        : why.told(localized(QStringLiteral("The pictures could not be prepared for upscaling in %1: %2. Nothing was sent.")),
                   localized(QStringLiteral("The pictures could not be prepared for upscaling: %1. Nothing was sent.")));
    showAlert(*this, localized(QStringLiteral("Pictures Not Sent")), message, false, localized(QStringLiteral("OK")));
}

void BatchUpscaleViewController::showNotReceived(const FileNotWritten& why)
{
    // Built like the text in showNotPacked, but the batch did reach the service, so it does not
    // say that nothing was sent.
    const QString message = why.diskFull
        ? localized(QStringLiteral("The upscaled pictures came back, but they could not be received: the disk that holds %1 is full. "
                                   "Free some space and try again."))
              .arg(why.folder)
        : why.told(localized(QStringLiteral("The upscaled pictures came back, but they could not be received in %1: %2.")),
                   localized(QStringLiteral("The upscaled pictures came back, but they could not be received: %1.")));
    showAlert(*this, localized(QStringLiteral("Pictures Not Received")), message, false, localized(QStringLiteral("OK")));
}

void BatchUpscaleViewController::showErrorDialog(const OrnivelError& error)
{
    // FailureDialog has the first say; the switch sees only errors it has no dialog for. A custom
    // error shows its own text, and what is not named here becomes ProcessingFailed, whose primary
    // button can send again.
    if (const auto dialog = FailureDialog::of(error)) return showErrorDialog(dialog->type, dialog->message);
    switch (error.kind()) {
    case OrnivelError::Case::NSFW: return showErrorDialog(DialogType::ExplicitWords);
    case OrnivelError::Case::custom: return showErrorDialog(DialogType::Custom, error.customText());
    default: return showErrorDialog(DialogType::ProcessingFailed);
    }
}

void BatchUpscaleViewController::showErrorDialog(DialogType type, const std::optional<QString>& message)
{
    // Both button handlers decide by this type, so it has to be set before the dialog can be
    // tapped.
    m_shownDialog = type;
    // Takes a progress screen still up down first.
    showDialog(*this, dialogVC, type, message);
}

void BatchUpscaleViewController::didTapPrimary(DialogViewController& dialog)
{
    // Try Again sends the same pictures again; the primary button of the other dialogs only closes.
    const bool tryAgain = m_retry && (m_shownDialog == DialogType::ProcessingFailed || m_shownDialog == DialogType::NoInternetConnection
                                      || m_shownDialog == DialogType::Custom);
    // Comes after tryAgain is worked out, because endBatch clears m_retry. With a completion kept,
    // ProcessingFailed leaves the archive for the next send, while ExplicitWords ends the batch
    // and removes it.
    if (!tryAgain) endBatch();
    QPointer<BatchUpscaleViewController> self(this);
    dialog.dismiss(true, [self, tryAgain] {
        // m_retry is checked again, since the batch may have been ended while the dialog was
        // closing.
        if (!self || !tryAgain || !self->m_retry) return;
        // Copied out first: send() resets m_retry and would otherwise destroy the completion it is
        // about to use.
        Completion completion = *self->m_retry;
        self->send(std::move(completion));
    });
}

void BatchUpscaleViewController::didTapSecondary(DialogViewController& dialog, const QString& text)
{
    // The secondary button never sends again, so the archive is dropped in every case.
    endBatch();
    // Read before the dismissal, because another dialog could change m_shownDialog before the
    // closure runs.
    const bool custom = m_shownDialog == DialogType::Custom;
    QPointer<BatchUpscaleViewController> self(this);
    dialog.dismiss(true, [self, custom, text] {
        // Only the Custom dialog leads to a mail; its text becomes the subject. For the other
        // types the dialog just closes.
        if (self && custom) self->composeSupportMail(text);
    });
}

void BatchUpscaleViewController::composeSupportMail(const QString& subject)
{
    std::shared_ptr<MailComposer> composer = MailComposer::shared();
    // Checked before the subject, so a machine without mail set up gets the alert even when the
    // text is empty.
    if (!composer || !composer->canSendMail()) {
        showAlert(*this, QStringLiteral("Error"), QStringLiteral("Cannot send email\nPlease check your email configuration"), false,
                  QStringLiteral("Dismiss"));
        return;
    }
    // Without a subject no draft is opened, and the user is told nothing.
    if (subject.isEmpty()) return;
    MailDraft draft;
    draft.to = QStringList{Settings::shared().supportEmail};
    draft.subject = subject; // the composer percent-encodes every part of the address
    // The result is ignored: nothing on this screen depends on whether the mail was sent.
    composer->compose(draft, [](MailComposer::Result) {});
}

} // namespace ornivel
