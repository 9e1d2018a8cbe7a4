#pragma once

#include "platform/core/Image.h"
#include "platform/core/Result.h"
#include "platform/photos/PhotoAlbum.h"
#include "platform/photos/PhotoAsset.h"
#include "platform/photos/PhotoAuthorizationStatus.h"

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QThreadPool>

#include <atomic>
#include <functional>
#include <optional>
#include <vector>

class QIODevice;

namespace ornivel {

// The user's photo library on the desktop: albums are folders under the Pictures folder, assets
// are image files in them. Like a phone's photo library, requests and changes complete on the
// library's own worker threads, never on the main thread; callers move to the main thread before
// they touch any interface or shared state.
class PhotoLibrary {
public:
    enum class ErrorCode { accessDenied = 1, writeFailed, invalidData };
    static QString errorDomain() { return QStringLiteral("photos"); }

    using StatusCompletion = std::function<void(PhotoAuthorizationStatus)>;
    using AlbumCompletion = std::function<void(Result<PhotoAlbum>)>;
    using AssetCompletion = std::function<void(Result<QString>)>; // the new file's path
    using AssetsCompletion = std::function<void(std::vector<PhotoAsset>)>;
    using ImageCompletion = std::function<void(std::optional<Image>)>;
    using ThumbnailCompletion = std::function<void(QImage)>;

    // The library under defaultRootPath(). Its starting status comes from the environment
    // variable ORNIVEL_PHOTO_LIBRARY_ACCESS ("authorized", "denied"; anything else: not determined).
    static PhotoLibrary& shared();
    // XDG_PICTURES_DIR when set, else the desktop's Pictures folder (DesktopFolders).
    static QString defaultRootPath();

    explicit PhotoLibrary(QString rootPath, PhotoAuthorizationStatus status = PhotoAuthorizationStatus::notDetermined);
    ~PhotoLibrary(); // waits for running changes
    PhotoLibrary(const PhotoLibrary&) = delete;
    PhotoLibrary& operator=(const PhotoLibrary&) = delete;

    QString rootPath() const { return m_rootPath; }

    // The access setting. There is no system prompt on the desktop: a request while the status is
    // not determined grants access; a denied status stays denied until it is set again.
    PhotoAuthorizationStatus authorizationStatus() const { return m_status.load(); }
    void setAuthorizationStatus(PhotoAuthorizationStatus status) { m_status.store(status); }
    void requestAuthorization(StatusCompletion completion);

    // A title made one safe folder name: separators and control characters replaced or dropped,
    // no leading dot (so never "." or ".."), at most 255 bytes of UTF-8.
    static QString albumFolderName(const QString& title);

    // Synchronous lookup by title, from any thread.
    std::optional<PhotoAlbum> fetchAlbum(const QString& title) const;
    // Creates the album's folder (an existing one is reused). Needs access.
    void createAlbum(const QString& title, AlbumCompletion completion);
    // Writes already-encoded image data as a new file, into the album or, without one, into the
    // library's root. The file gets a name no other file has and appears only once it is whole.
    // extension is the format's file extension ("jpg", "png"). Needs access.
    void addImage(QByteArray encoded, QString extension, std::optional<PhotoAlbum> album, AssetCompletion completion);
    // The same for a picture that write encodes straight into the new file, on the library's
    // thread, so it is never held encoded in memory. write says whether it wrote the whole
    // picture; when it did not, the save fails with invalidData and leaves no file.
    using ImageWriter = std::function<bool(QIODevice& out)>;
    void addImage(ImageWriter write, QString extension, std::optional<PhotoAlbum> album, AssetCompletion completion);
    // Whether a file name in an album is that of a save still being written, or cut short by a kill.
    static bool isUnfinishedSaveName(const QString& fileName);

    // Reading needs no access setting: like the phone's system pickers, the user chooses what is
    // read. Albums are the visible folders directly under the root, by name.
    std::vector<PhotoAlbum> fetchAlbums() const;
    // The pictures of an album, or of the root and every album without one, newest first. Only
    // files Qt's image readers recognise count; hidden files and deeper folders are left out.
    std::vector<PhotoAsset> fetchAssets(const std::optional<PhotoAlbum>& album = std::nullopt) const;
    void requestAssets(std::optional<PhotoAlbum> album, AssetsCompletion completion);
    // Decodes the picture upright (every EXIF orientation applied); nothing when it cannot be read.
    void requestImage(PhotoAsset asset, ImageCompletion completion);
    // An upright picture scaled to cover the box; a null image when it cannot be read.
    void requestThumbnail(PhotoAsset asset, QSize box, ThumbnailCompletion completion);
    static QImage readThumbnail(const QString& path, QSize box);

    // Runs work on the library's worker threads, where its completions run.
    void async(std::function<void()> work);

    // Blocks until every started request and change has completed.
    void waitForIdle();

private:
    std::optional<PlatformError> refusal() const;

    QString m_rootPath;
    std::atomic<PhotoAuthorizationStatus> m_status;
    QThreadPool m_pool;
};

} // namespace ornivel
