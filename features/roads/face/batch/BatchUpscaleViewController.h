#pragma once

#include "data/network/OrnivelError.h"
#include "features/roads/face/batch/BatchUpscaleViewModel.h"
#include "platform/core/Image.h"
#include "features/blocks/results/ProgressViewControllerDelegate.h"
#include "features/blocks/image_import/MultiImagePickerViewControllerDelegate.h"
#include "ui/dialogs/BaseViewController.h"
#include "ui/dialogs/DialogDelegate.h"
#include "ui/dialogs/DialogType.h"
#include "ui/photolab/PhotoPickerDelegate.h"

#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

class Button;
class DialogViewController;
class ProgressViewController;

// Upscales many pictures in one request: the user picks them in the photo picker, they leave as
// one archive, and the pictures of the reply archive open in the results screen.
class BatchUpscaleViewController : public BaseViewController,
                                   public PhotoPickerDelegate,
                                   public MultiImagePickerViewControllerDelegate,
                                   public dialogDelegate,
                                   public ProgressViewControllerDelegate {
    Q_OBJECT
public:
    static inline const QString kStoryboard = QStringLiteral("BatchUpscale");
    static inline const QString kIdentifier = QStringLiteral("BatchUpscaleViewController");

    BatchUpscaleViewController();
    ~BatchUpscaleViewController() override;

    BatchUpscaleViewModel viewModel;
    int maxAssetsCount = 0; // the picker's selection limit; 0: none
    std::shared_ptr<DialogViewController> dialogVC;

    ProgressViewController& progressViewController();
    Button* galleryButton();
    // Upscales the picked library pictures, read from their files one at a time.
    void loadPicked(const std::vector<PhotoAsset>& results);
    std::optional<DialogType> shownDialogType() const { return m_shownDialog; }

    void didTapGalleryButton();
    // One batch for the pictures; completion gets the result pictures.
    void upScale(const QList<Image>& images, std::function<void(QList<UpscaledPicture>)> completion);
    // MultiImagePickerViewControllerDelegate
    void didPickImages(const QList<Image>& images) override;
    void showErrorDialog(const OrnivelError& error);
    void didTapOnBackButton();
    void openResults(const QList<UpscaledPicture>& pictures);
    void composeSupportMail(const QString& subject);

    // PhotoPickerDelegate
    void photoPickerDidFinishPicking(PhotoPickerViewController& picker, const std::vector<PhotoAsset>& results) override;
    // dialogDelegate
    void didTapPrimary(DialogViewController& dialog) override;
    void didTapSecondary(DialogViewController& dialog, const QString& text) override;
    void didClose(DialogViewController&) override {}
    // ProgressViewControllerDelegate: a batch the user closed ends quietly, from the moment of
    // the Close; a time-out is a failed batch.
    void progressWillClose(ProgressViewController&) override { m_closedByUser = true; }
    void progressDidClose(ProgressViewController&) override { m_closedByUser = true; }
    void progressDidFail(ProgressViewController&) override {}

protected:
    void loadView() override;
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;

private:
    using Completion = std::function<void(QList<UpscaledPicture>)>;
    // Packs on a worker (one picture in memory at a time), then sends the archive.
    void startBatch(std::function<BatchUpscaleFiles::Upload()> packing, Completion completion);
    void send(Completion completion);
    void endBatch();
    void handleReply(FileResult result, const Completion& completion);
    // Unpacks the reply's file, which goes once unpacked, or the reply held in memory.
    void extractImagesFromResultantImagesData(const ReplyBody& reply, const Completion& completion);
    // The zip step could not write the pictures (a full disk): nothing was sent, so nothing is lost.
    void showNotPacked(const FileNotWritten& why);
    // The reply came but this machine could not take it (its disk full): said, with where, and
    // never sent again by itself.
    void showNotReceived(const FileNotWritten& why);
    void showErrorDialog(DialogType type, const std::optional<QString>& message = std::nullopt);

    std::shared_ptr<ProgressViewController> m_progress;
    std::optional<DialogType> m_shownDialog;
    quint64 m_batch = 0;         // the batch whose reply is awaited; older replies are dropped
    bool m_awaitingReply = false;
    bool m_closedByUser = false;
    // The completion of the batch whose archive is kept for Try Again after a failure.
    std::optional<Completion> m_retry;
    QString m_replyFolder; // where the reply of the batch on its way is written
    QPointer<Button> m_galleryButton;
};

} // namespace ornivel
