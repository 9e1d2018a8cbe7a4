#pragma once

#include "data/network/OrnivelError.h"
#include "platform/core/Image.h"
#include "platform/core/Result.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/photos/PhotoLibrary.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace ornivel {

// Saves images into one album of the user's photo library, in the format the user chose
// ("saveImageFormat" of the standard defaults store: "jpg" gives JPEG at quality 1.0, anything
// else PNG). Every save completes exactly once, with success only when an image was saved.
//
// Completions run on the photo library's worker threads, never on the main thread: callers move
// to the main thread before they touch the interface. A save goes on to its completion when the
// manager is dropped before it ends.
class PhotoManager {
public:
    using ChangeCompletion = std::function<void(bool success, std::optional<OrnivelError> error)>;
    using BatchCompletion = std::function<void(Result<bool, OrnivelError> result)>;

    struct EncodedImage {
        QByteArray data;
        QString extension;
    };

    // Looks the album up at once, so an existing album is known from the start.
    explicit PhotoManager(QString albumName, PhotoLibrary& library = PhotoLibrary::shared());
    virtual ~PhotoManager();

    QString albumName() const;
    std::optional<PhotoAlbum> album() const;

    virtual std::optional<PhotoAlbum> fetchAlbum() const;
    // Creates the album and looks it up again; false (and an "error: " line) when it cannot.
    virtual void createAlbum(std::function<void(bool success)> completion);
    // Adds one image to the library and, when the album is known, to the album.
    virtual void addImageToAlbum(const Image& image, ChangeCompletion completion);
    // Asks for access, creates the album when needed, and adds the image. Refused access gives
    // (false, no error); an image that cannot be encoded gives (false, ResponseError).
    virtual void saveImage(const Image& image, ChangeCompletion completion);
    // Like saveImage for a picture that write encodes straight into the new file (in the save
    // format, under that extension), so a large one is never held encoded. A picture write
    // cannot encode gives (false, ResponseError) and leaves no file.
    struct WrittenImage {
        PhotoLibrary::ImageWriter write;
        QString extension;
    };
    virtual void saveWritten(WrittenImage written, ChangeCompletion completion);
    // Like saveImage for a list. Refused access fails with photoLibraryAccessFailure; images that
    // cannot be encoded are left out, and a list with none left fails.
    virtual void saveImages(const QList<Image>& images, BatchCompletion completion);
    // Adds every image, all changes at once; after the last one ends, success, or failure with
    // the first error recorded.
    virtual void addImagesToAlbum(const QList<Image>& images, BatchCompletion completion);

    // The save-format rule; none when the image has no encoding or its encoding does not decode.
    static std::optional<EncodedImage> encode(const Image& image, const std::optional<QString>& saveImageFormat);
    // The stored "saveImageFormat", read at every save.
    static std::optional<QString> storedSaveFormat();

private:
    struct State;
    std::shared_ptr<State> d;
};

} // namespace ornivel
