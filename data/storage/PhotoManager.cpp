/*
 * Encodes images in the stored format and hands them to the photo library, filed under one album.
 * The save methods ask for access, make sure the album is known and then add, each step starting
 * from the callback of the one before; the add methods go straight to the last step. Album name,
 * album and library sit in a shared State that the callbacks hold, with a mutex around the album
 * because they may run on different threads.
 */
#include "data/storage/PhotoManager.h"

#include "platform/defaults/DefaultsStore.h"

#include <QDebug>
#include <QMutex>
#include <QMutexLocker>

#include <vector>

namespace ornivel {

namespace {

OrnivelError fromLibrary(const PlatformError& error)
{
    // The domain is checked along with the code, since an error from elsewhere may use the same
    // number for something different.
    if (error.domain == PhotoLibrary::errorDomain() && error.code == int(PhotoLibrary::ErrorCode::accessDenied))
        return OrnivelError::photoLibraryAccessFailure();
    return OrnivelError::custom(error.message);
}

OrnivelError nothingToSave() { return OrnivelError::custom(QStringLiteral("There is no image to save.")); }

std::vector<PhotoManager::EncodedImage> encodeAll(const QList<Image>& images)
{
    // Read once for the whole list, so that one batch does not mix formats if the setting changes
    // meanwhile.
    const std::optional<QString> format = PhotoManager::storedSaveFormat();
    std::vector<PhotoManager::EncodedImage> kept;
    for (const Image& image : images) {
        if (auto encoded = PhotoManager::encode(image, format)) kept.push_back(std::move(*encoded));
    }
    return kept;
}

} // namespace

// Shared with every running save, so a save outlives a manager its owner drops.
struct PhotoManager::State : std::enable_shared_from_this<PhotoManager::State> {
    // Held by reference: the library has to outlive the manager and each save still running.
    PhotoLibrary& library;
    const QString albumName;
    mutable QMutex mutex;
    std::optional<PhotoAlbum> album;

    State(PhotoLibrary& library, QString albumName) : library(library), albumName(std::move(albumName)) {}

    std::optional<PhotoAlbum> currentAlbum() const
    {
        QMutexLocker lock(&mutex);
        return album;
    }

    void createAlbum(std::function<void(std::optional<OrnivelError>)> done)
    {
        // The callback holds the State itself, not the manager, so the album can still be recorded
        // after the manager is gone.
        library.createAlbum(albumName, [self = shared_from_this(), done = std::move(done)](Result<PhotoAlbum> created) {
            if (!created) {
                qWarning().noquote() << QStringLiteral("error: ") + created.error().message;
                return done(fromLibrary(created.error()));
            }
            {
                // The lock ends before done is called. What follows usually asks for
                // currentAlbum(), which takes this same non-recursive mutex and would deadlock if
                // it were still held.
                QMutexLocker lock(&self->mutex);
                self->album = self->library.fetchAlbum(self->albumName);
            }
            done(std::nullopt);
        });
    }

    // Runs next once the album is known, created first when it is not.
    void withAlbum(std::function<void(std::optional<OrnivelError>)> next)
    {
        // With the album known, next runs right here on the calling thread; otherwise it runs from
        // the library's callback.
        if (currentAlbum()) return next(std::nullopt);
        createAlbum(std::move(next));
    }

    // Asks for access, creates the album when needed, then runs add with the completion.
    void saveWith(std::function<void(ChangeCompletion)> add, ChangeCompletion completion)
    {
        library.requestAuthorization([self = shared_from_this(), add = std::move(add), completion = std::move(completion)](PhotoAuthorizationStatus status) mutable {
            // Refused access is told by the missing error, which sets it apart from a failed save.
            // saveImages reports the same case as an error instead.
            if (status != PhotoAuthorizationStatus::authorized) return completion(false, std::nullopt);
            self->withAlbum([add = std::move(add), completion = std::move(completion)](std::optional<OrnivelError> error) mutable {
                if (error) return completion(false, error);
                add(std::move(completion));
            });
        });
    }

    void add(EncodedImage image, ChangeCompletion completion)
    {
        // The album is read at this moment. When none is known the image goes into the library
        // without one.
        library.addImage(std::move(image.data), image.extension, currentAlbum(),
                         [completion = std::move(completion)](Result<QString> added) {
                             if (added) return completion(true, std::nullopt);
                             completion(false, fromLibrary(added.error()));
                         });
    }

    void addWritten(WrittenImage image, ChangeCompletion completion)
    {
        library.addImage(std::move(image.write), image.extension, currentAlbum(), [completion = std::move(completion)](Result<QString> added) {
            if (added) return completion(true, std::nullopt);
            const PlatformError& error = added.error();
            // Here the encoding happens inside the library's write, so a picture that cannot be
            // encoded shows up as invalidData. It is turned into the same error saveImage gives
            // for that case.
            const bool unencodable = error.domain == PhotoLibrary::errorDomain() && error.code == int(PhotoLibrary::ErrorCode::invalidData);
            completion(false, unencodable ? OrnivelError::ResponseError() : fromLibrary(error));
        });
    }

    void addAll(std::vector<EncodedImage> images, BatchCompletion completion)
    {
        // An empty list needs its own path: no add would run, the count would never reach zero and
        // the completion would never be called.
        if (images.empty()) return library.async([completion = std::move(completion)] { completion(Result<bool, OrnivelError>::failure(nothingToSave())); });

        struct Batch {
            QMutex mutex;
            std::size_t remaining;
            std::vector<OrnivelError> errors;
            BatchCompletion completion;
        };
        auto batch = std::make_shared<Batch>();
        // Set in full before the first add, so that an early completion cannot bring the count to
        // zero while images are still waiting to be added.
        batch->remaining = images.size();
        batch->completion = std::move(completion);
        for (EncodedImage& image : images) {
            add(std::move(image), [batch](bool, std::optional<OrnivelError> error) {
                std::optional<OrnivelError> first;
                {
                    QMutexLocker lock(&batch->mutex);
                    if (error) batch->errors.push_back(*error);
                    // With three images the count goes 3, 2, 1, 0 and only the callback that
                    // reaches 0 goes on. If one of them failed, the other two are still saved, yet
                    // the batch reports that failure.
                    if (--batch->remaining > 0) return;
                    // First in order of completion, which need not be the order of the list.
                    if (!batch->errors.empty()) first = batch->errors.front();
                }
                // Called after the lock is released, so the caller's code never runs while the
                // batch mutex is held.
                batch->completion(first ? Result<bool, OrnivelError>::failure(*first) : Result<bool, OrnivelError>::success(true));
            });
        }
    }
};

PhotoManager::PhotoManager(QString albumName, PhotoLibrary& library)
    : d(std::make_shared<State>(library, std::move(albumName)))
{
    // No lock is needed, as nothing else shares the State yet. A virtual call in a constructor
    // does not reach a derived class, so an override of fetchAlbum is not used for this lookup.
    d->album = fetchAlbum();
}

PhotoManager::~PhotoManager() = default;

QString PhotoManager::albumName() const { return d->albumName; }
std::optional<PhotoAlbum> PhotoManager::album() const { return d->currentAlbum(); }

std::optional<PhotoAlbum> PhotoManager::fetchAlbum() const { return d->library.fetchAlbum(d->albumName); }

std::optional<QString> PhotoManager::storedSaveFormat()
{
    return DefaultsStore::standard()->textValue(QStringLiteral("saveImageFormat"));
}

std::optional<PhotoManager::EncodedImage> PhotoManager::encode(const Image& image, const std::optional<QString>& saveImageFormat)
{
    // The match is exact: "JPG", "jpeg" and a missing setting all give PNG.
    const bool jpeg = saveImageFormat == QStringLiteral("jpg");
    EncodedImage encoded{jpeg ? image.jpegData(1.0) : image.pngData(), jpeg ? QStringLiteral("jpg") : QStringLiteral("png")};
    // Decoding the bytes again catches an encoder that returns data no reader can open, at the
    // cost of a full decode for each image.
    if (encoded.data.isEmpty() || Image::fromData(encoded.data).isNull()) return std::nullopt;
    return encoded;
}

void PhotoManager::createAlbum(std::function<void(bool)> completion)
{
    d->createAlbum([completion = std::move(completion)](std::optional<OrnivelError> error) { completion(!error); });
}

void PhotoManager::addImageToAlbum(const Image& image, ChangeCompletion completion)
{
    std::optional<EncodedImage> encoded = encode(image, storedSaveFormat());
    // Reported through the library's queue rather than from inside this call, so callers see the
    // failure arrive the same way as other results.
    if (!encoded) return d->library.async([completion = std::move(completion)] { completion(false, OrnivelError::ResponseError()); });
    d->add(std::move(*encoded), std::move(completion));
}

void PhotoManager::saveImage(const Image& image, ChangeCompletion completion)
{
    // Encoding comes before the request for access, so an image that cannot be encoded fails
    // without the user being asked.
    std::optional<EncodedImage> encoded = encode(image, storedSaveFormat());
    if (!encoded) return d->library.async([completion = std::move(completion)] { completion(false, OrnivelError::ResponseError()); });
    // The lambda is mutable because it moves the encoded bytes on instead of copying them, which
    // is sound as saveWith runs it at most once.
    d->saveWith([state = d, encoded = std::move(*encoded)](ChangeCompletion done) mutable { state->add(std::move(encoded), std::move(done)); },
                std::move(completion));
}

void PhotoManager::saveWritten(WrittenImage written, ChangeCompletion completion)
{
    d->saveWith([state = d, written = std::move(written)](ChangeCompletion done) mutable { state->addWritten(std::move(written), std::move(done)); },
                std::move(completion));
}

void PhotoManager::saveImages(const QList<Image>& images, BatchCompletion completion)
{
    // The images are encoded while this capture is built, on the calling thread and before the
    // answer on access, so the caller's list need not outlive the call.
    d->library.requestAuthorization([state = d, kept = encodeAll(images), completion = std::move(completion)](PhotoAuthorizationStatus status) mutable {
        if (status != PhotoAuthorizationStatus::authorized)
            return completion(Result<bool, OrnivelError>::failure(OrnivelError::photoLibraryAccessFailure()));
        // Checked before withAlbum, so a list with nothing to save does not leave a new empty
        // album behind. Refused access is reported ahead of this.
        if (kept.empty()) return completion(Result<bool, OrnivelError>::failure(nothingToSave()));
        state->withAlbum([state, kept = std::move(kept), completion = std::move(completion)](std::optional<OrnivelError> error) mutable {
            if (error) return completion(Result<bool, OrnivelError>::failure(*error));
            state->addAll(std::move(kept), std::move(completion));
        });
    });
}

void PhotoManager::addImagesToAlbum(const QList<Image>& images, BatchCompletion completion)
{
    // Neither asks for access nor creates the album; a caller that needs either uses saveImages.
    d->addAll(encodeAll(images), std::move(completion));
}

} // namespace ornivel
