#include "features/roads/face/batch/BatchUpscaleResultsViewModel.h"

#include "platform/core/Diagnostics.h"
#include "platform/core/FreedMemory.h"
#include "platform/core/PictureMemory.h"
#include "platform/dispatch/BackgroundWork.h"

namespace ornivel {

namespace {

// One save-all, carried from one picture to the next; each step runs only after the one before
// it ended, so nothing here is touched by two threads at once.
struct SaveAllRun {
    std::shared_ptr<PhotoManager> photoManager;
    std::optional<QString> format;
    // Every picture is decoded into the same memory, which goes back to the system with the run.
    std::shared_ptr<PictureMemory> memory = std::make_shared<PictureMemory>();
    QList<UpscaledPicture> left;
    int saved = 0;
    bool refused = false;
    std::optional<OrnivelError> firstError;
    std::function<void(Result<bool, OrnivelError>)> completion;
};

void finish(const std::shared_ptr<SaveAllRun>& run)
{
    using R = Result<bool, OrnivelError>;
    run->memory.reset();
    FreedMemory::release();
    if (run->refused) return run->completion(R::failure(OrnivelError::photoLibraryAccessFailure()));
    if (run->firstError) return run->completion(R::failure(*run->firstError));
    if (run->saved == 0) return run->completion(R::failure(OrnivelError::custom(QStringLiteral("There is no image to save."))));
    run->completion(R::success(true));
}

// Each picture is decoded, encoded and written on the photo library's thread as its file is made,
// and let go of before the next one starts.
void saveNext(std::shared_ptr<SaveAllRun> run)
{
    while (!run->left.isEmpty() && !run->refused) {
        std::optional<PhotoManager::WrittenImage> written = run->left.takeFirst().saving(run->format, run->memory);
        // A picture that no longer reads is left out, as an image that cannot be encoded is.
        if (!written) continue;
        return run->photoManager->saveWritten(std::move(*written), [run](bool success, std::optional<OrnivelError> error) {
            if (success) ++run->saved;
            else if (!error) run->refused = true;
            else if (!error->is(OrnivelError::Case::ResponseError) && !run->firstError) run->firstError = error;
            saveNext(run);
        });
    }
    finish(run);
}

} // namespace

BatchUpscaleResultsViewModel::BatchUpscaleResultsViewModel() : photoManager(std::make_shared<PhotoManager>(kAlbumName)) {}

void BatchUpscaleResultsViewModel::save(const UpscaledPicture& picture, SaveCompletion completion)
{
    auto done = [completion = std::move(completion)](bool success, std::optional<OrnivelError> error) {
        if (success) return completion(true, QString());
        const QString text = error ? error->errorDescription() : QString();
        if (!text.isEmpty()) Diagnostics::log(QStringLiteral("save(image:completion:)"), text);
        completion(false, text);
    };
    std::optional<PhotoManager::WrittenImage> written = picture.saving(PhotoManager::storedSaveFormat());
    if (!written) return BackgroundWork::start([done = std::move(done)] { done(false, OrnivelError::ResponseError()); });
    photoManager->saveWritten(std::move(*written), std::move(done));
}

void BatchUpscaleResultsViewModel::saveAll(const QList<UpscaledPicture>& pictures, SaveCompletion completion)
{
    auto run = std::make_shared<SaveAllRun>();
    run->photoManager = photoManager;
    run->format = PhotoManager::storedSaveFormat();
    run->left = pictures;
    run->completion = [completion = std::move(completion)](Result<bool, OrnivelError> result) {
        if (result.isSuccess()) {
            Diagnostics::log(QStringLiteral("saveAll(images:completion:)"),
                             QStringLiteral("Images saved status: %1").arg(result.value() ? "true" : "false"));
            return completion(true, QString());
        }
        const QString text = result.error().errorDescription();
        Diagnostics::log(QStringLiteral("saveAll(images:completion:)"), text);
        completion(false, text);
    };
    saveNext(std::move(run));
}

} // namespace ornivel
