/*
 * Keeps pictures as plain files in a root folder and the folders directly under it, and lists,
 * decodes and scales them again. Saves, album creation and the request calls run as jobs on one
 * thread pool and report through their completion on that worker, while the fetch calls work on
 * the caller's thread. Changes pass the access check in refusal() first. The jobs share the atomic
 * status and the root path, which stays fixed after construction.
 */
#include "platform/photos/PhotoLibrary.h"

#include "platform/core/ImageLimits.h"
#include "platform/core/ScaledImageRead.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/files/BoundedFileReader.h"
#include "platform/files/DesktopFolders.h"

#include <algorithm>
#include <limits>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QImageReader>
#include <QSet>
#include <QRegularExpression>

namespace ornivel {

namespace {

// Counted in bytes, not characters: 200 letters of two UTF-8 bytes each are already too long.
constexpr int maxFolderNameBytes = 255;
constexpr int maxNameAttempts = 10'000;

// The enum value becomes the error code: accessDenied is 1, writeFailed 2 and invalidData 3.
PlatformError makeError(PhotoLibrary::ErrorCode code, const QString& message)
{
    return PlatformError{PhotoLibrary::errorDomain(), int(code), message};
}

PhotoAuthorizationStatus statusFromEnvironment()
{
    const QString value = qEnvironmentVariable("ORNIVEL_PHOTO_LIBRARY_ACCESS").trimmed().toLower();
    if (value == QLatin1String("authorized")) return PhotoAuthorizationStatus::authorized;
    if (value == QLatin1String("denied")) return PhotoAuthorizationStatus::denied;
    return PhotoAuthorizationStatus::notDetermined;
}

// The path with every link resolved. The part that does not exist yet (an album about to be made)
// is kept as written; empty when the path cannot be resolved (a link that leads nowhere).
QString resolvedPath(const QString& path)
{
    // Walks up until something exists, moving the missing tail into rest. If /pics links to
    // /data/pics and /pics/New is missing, existing ends as /pics, rest as /New, and the result is
    // /data/pics/New.
    QString existing = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    QString rest;
    while (!QFileInfo::exists(existing)) {
        // exists() follows links, so a dangling link looks missing. Without this test its name
        // would be kept as if it were a plain folder still to be made.
        if (QFileInfo(existing).isSymLink()) return {};
        const qsizetype slash = existing.lastIndexOf(QLatin1Char('/'));
        // A missing name directly under the file system root, such as /new, has its slash at index
        // 0 and counts as unresolvable.
        if (slash <= 0) return {};
        rest.prepend(existing.mid(slash));
        existing.truncate(slash);
    }
    const QString canonical = QFileInfo(existing).canonicalFilePath();
    if (canonical.isEmpty()) return {};
    // A link to / followed by a missing /new would otherwise join to //new.
    return canonical == QLatin1String("/") && !rest.isEmpty() ? rest : canonical + rest;
}

// Compared resolved, so a link inside the library cannot lead out of it.
bool isInsideOrEqual(const QString& path, const QString& root)
{
    const QString resolved = resolvedPath(path);
    const QString resolvedRoot = resolvedPath(root);
    // A path that cannot be resolved counts as outside.
    if (resolved.isEmpty() || resolvedRoot.isEmpty()) return false;
    if (resolvedRoot == QLatin1String("/")) return true;
    // The added slash keeps /pics2 from passing as a folder inside /pics.
    return resolved == resolvedRoot || resolved.startsWith(resolvedRoot + QLatin1Char('/'));
}

// The n-th name for a picture saved now: IMG_<date>_<time>.<extension>, then IMG_<date>_<time>_<n>.<extension>.
std::function<QString(int)> pictureNames(const QString& extension)
{
    // The time is taken once, so all names tried for one save share a stem and differ only in the
    // number.
    const QString stem = QStringLiteral("IMG_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    return [stem, extension](int n) {
        return n == 1 ? QStringLiteral("%1.%2").arg(stem, extension) : QStringLiteral("%1_%2.%3").arg(stem).arg(n).arg(extension);
    };
}

const QSet<QString>& readableSuffixes()
{
    // Built on first use; C++ makes this initialisation thread-safe, which matters because callers
    // and workers can list pictures at the same time.
    static const QSet<QString> suffixes = [] {
        QSet<QString> set;
        for (const QByteArray& format : QImageReader::supportedImageFormats()) set.insert(QString::fromLatin1(format).toLower());
        set.insert(QStringLiteral("jpg"));
        set.insert(QStringLiteral("jpeg"));
        // Formats that are not photographs, or that a picker should not offer.
        for (const char* skip : {"pdf", "svg", "svgz", "ico", "cur", "xbm", "xpm", "pbm", "pgm", "ppm", "icns"})
            set.remove(QString::fromLatin1(skip));
        return set;
    }();
    return suffixes;
}

void appendPictures(const QString& folder, const QString& root, std::vector<PhotoAsset>& into)
{
    // Without QDir::Hidden, dot files are left out. Sorting is left to fetchAssets, which orders
    // the joined list.
    const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Readable, QDir::NoSort);
    for (const QFileInfo& file : files) {
        if (!readableSuffixes().contains(file.suffix().toLower())) continue;
        // Only links need this check, because fetchAssets has already made sure that the folder
        // itself lies in the library.
        if (file.isSymLink() && !isInsideOrEqual(file.absoluteFilePath(), root)) continue;
        // A link to a FIFO or a device passes Qt's filter; reading one would never end.
        if (!BoundedFileReader::isRegularFile(file.absoluteFilePath())) continue;
        into.push_back(PhotoAsset{file.absoluteFilePath(), file.lastModified()});
    }
}

} // namespace

PhotoLibrary& PhotoLibrary::shared()
{
    // The environment is read only at the first call; later changes to the variables have no
    // effect on this library.
    static PhotoLibrary library(defaultRootPath(), statusFromEnvironment());
    // The shared library outlives the application object; its workers read pictures through Qt's
    // image plugins, so they are stopped while the application is still whole.
    static const bool stopsWithTheApplication = [] {
        qAddPostRoutine([] {
            // Drops the jobs that have not started, so their completions never run; only running
            // ones are waited for.
            library.m_pool.clear();
            library.m_pool.waitForDone();
        });
        return true;
    }();
    Q_UNUSED(stopsWithTheApplication);
    return library;
}

QString PhotoLibrary::defaultRootPath()
{
    const QString fromEnvironment = qEnvironmentVariable("XDG_PICTURES_DIR");
    if (!fromEnvironment.isEmpty()) return QDir::cleanPath(fromEnvironment);
    return DesktopFolders::pictures();
}

// An absolute root does not move when the working directory changes.
PhotoLibrary::PhotoLibrary(QString rootPath, PhotoAuthorizationStatus status)
    : m_rootPath(QDir::cleanPath(QFileInfo(rootPath).absoluteFilePath())), m_status(status)
{
}

// Jobs capture this and use its members, so they must finish before the members go.
PhotoLibrary::~PhotoLibrary() { m_pool.waitForDone(); }

// Must not be called from a completion: it would wait for the very job that is calling it.
void PhotoLibrary::waitForIdle() { m_pool.waitForDone(); }

void PhotoLibrary::async(std::function<void()> work) { m_pool.start(std::move(work)); }

void PhotoLibrary::requestAuthorization(StatusCompletion completion)
{
    m_pool.start([this, completion = std::move(completion)] {
        PhotoAuthorizationStatus expected = PhotoAuthorizationStatus::notDetermined;
        // One atomic step, so only notDetermined turns into authorized, and a denial set at the
        // same moment by another thread is not overwritten.
        m_status.compare_exchange_strong(expected, PhotoAuthorizationStatus::authorized);
        completion(m_status.load());
    });
}

// Asked inside the job, so the status that counts is the one when the job runs. A save queued
// right after requestAuthorization may run on another worker before the grant; wait for that
// completion first.
std::optional<PlatformError> PhotoLibrary::refusal() const
{
    if (authorizationStatus() == PhotoAuthorizationStatus::authorized) return std::nullopt;
    return makeError(ErrorCode::accessDenied, QStringLiteral("Access to the photo library is not granted."));
}

// Different titles can share a folder: "a/b" and "a_b" both give "a_b". "../Trip" becomes
// ".._Trip" and then "___Trip".
QString PhotoLibrary::albumFolderName(const QString& title)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) name.append(QLatin1Char('_'));
        else if (c.unicode() >= 0x20 && c.unicode() != 0x7f) name.append(c);
    }
    // Trimmed before the dots are replaced, since a blank in front would otherwise hide a leading
    // dot from the loop.
    name = name.trimmed();
    // A leading dot would hide the album, and "." or ".." would name another folder.
    for (qsizetype i = 0; i < name.size() && name.at(i) == QLatin1Char('.'); ++i) name[i] = QLatin1Char('_');
    // The limit is in UTF-8 bytes but chop() removes UTF-16 units, so the size is measured again
    // after each cut.
    while (name.toUtf8().size() > maxFolderNameBytes) {
        name.chop(1);
        // Cutting the low half of a surrogate pair would leave a lone high half. With this, 100
        // emoji of four bytes each shrink to 63 whole ones, 252 bytes.
        if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
    }
    return name.isEmpty() ? QStringLiteral("Album") : name;
}

std::optional<PhotoAlbum> PhotoLibrary::fetchAlbum(const QString& title) const
{
    // The same mapping as in createAlbum, so an album is found again by the title it was created
    // with.
    const QString name = albumFolderName(title);
    const QString path = m_rootPath + QLatin1Char('/') + name;
    if (!QFileInfo(path).isDir() || !isInsideOrEqual(path, m_rootPath)) return std::nullopt;
    return PhotoAlbum{name, path};
}

void PhotoLibrary::createAlbum(const QString& title, AlbumCompletion completion)
{
    m_pool.start([this, title, completion = std::move(completion)] {
        if (auto refused = refusal()) return completion(Result<PhotoAlbum>::failure(*refused));
        const QString name = albumFolderName(title);
        const QString path = m_rootPath + QLatin1Char('/') + name;
        // mkpath also makes a missing root, and succeeds when the folder is already there.
        if (!QDir().mkpath(path))
            return completion(Result<PhotoAlbum>::failure(
                makeError(ErrorCode::writeFailed, QStringLiteral("The album \"%1\" could not be created.").arg(name))));
        completion(Result<PhotoAlbum>::success(PhotoAlbum{name, path}));
    });
}

void PhotoLibrary::addImage(QByteArray encoded, QString extension, std::optional<PhotoAlbum> album,
                            AssetCompletion completion)
{
    ImageWriter write;
    // Empty data leaves write unset, which the other overload reports as invalidData. A short
    // write counts as failure too.
    if (!encoded.isEmpty()) write = [encoded = std::move(encoded)](QIODevice& out) { return out.write(encoded) == encoded.size(); };
    addImage(std::move(write), std::move(extension), std::move(album), std::move(completion));
}

void PhotoLibrary::addImage(ImageWriter write, QString extension, std::optional<PhotoAlbum> album, AssetCompletion completion)
{
    m_pool.start([this, write = std::move(write), extension = std::move(extension), album = std::move(album),
                  completion = std::move(completion)] {
        using R = Result<QString>;
        if (auto refused = refusal()) return completion(R::failure(*refused));
        // Keeps separators and dots out of the file name. "JPG", ".jpg" and an empty extension are
        // refused.
        static const QRegularExpression plainExtension(QStringLiteral("^[a-z0-9]{1,5}$"));
        const PlatformError noData = makeError(ErrorCode::invalidData, QStringLiteral("The image has no data to save."));
        if (!write || !plainExtension.match(extension).hasMatch()) return completion(R::failure(noData));

        const QString folder = album ? album->path : m_rootPath;
        // The album comes from the caller and may name a folder elsewhere, so it is checked before
        // mkpath can create anything there.
        if (!isInsideOrEqual(folder, m_rootPath) || !QDir().mkpath(folder))
            return completion(R::failure(makeError(ErrorCode::writeFailed, QStringLiteral("The album folder could not be used."))));

        // The picture gets its name only once it is whole, and never takes a name another file has.
        const auto produce = [&](QIODevice& out) { return write(out) ? Outcome<>::success({}) : Outcome<>::failure(noData); };
        const Result<QString> saved = AtomicFileWriter::create(folder, produce, pictureNames(extension), maxNameAttempts);
        if (saved) return completion(R::success(saved.value()));
        // produce returns noData when the writer reports an incomplete picture; comparing with it
        // keeps that case apart from file errors, which become writeFailed.
        if (saved.error() == noData) return completion(R::failure(noData));
        completion(R::failure(
            makeError(ErrorCode::writeFailed, QStringLiteral("The image could not be saved: %1").arg(saved.error().message))));
    });
}

bool PhotoLibrary::isUnfinishedSaveName(const QString& fileName) { return AtomicFileWriter::isWorkingFileName(fileName); }

} // namespace ornivel

namespace ornivel {

std::vector<PhotoAlbum> PhotoLibrary::fetchAlbums() const
{
    std::vector<PhotoAlbum> albums;
    const QFileInfoList folders = QDir(m_rootPath).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Readable,
                                                                  QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
    for (const QFileInfo& folder : folders) {
        // Qt's filter lets a link to anything but a file through (a FIFO, a device): an album is
        // a folder once its links are followed.
        if (!folder.isDir()) continue;
        // A link that leads out of the library is not one of its albums.
        if (!isInsideOrEqual(folder.absoluteFilePath(), m_rootPath)) continue;
        // The path stays as found under the root, so an album that is a link is not replaced by
        // its target.
        albums.push_back(PhotoAlbum{folder.fileName(), folder.absoluteFilePath()});
    }
    return albums;
}

std::vector<PhotoAsset> PhotoLibrary::fetchAssets(const std::optional<PhotoAlbum>& album) const
{
    std::vector<PhotoAsset> assets;
    if (album) {
        // An album outside the library gives an empty list, just like an album without pictures.
        if (!isInsideOrEqual(album->path, m_rootPath)) return assets;
        appendPictures(album->path, m_rootPath, assets);
    } else {
        appendPictures(m_rootPath, m_rootPath, assets);
        for (const PhotoAlbum& each : fetchAlbums()) appendPictures(each.path, m_rootPath, assets);
    }
    // Equal dates fall back to the path, so the order does not depend on how the file system lists
    // the files.
    std::stable_sort(assets.begin(), assets.end(), [](const PhotoAsset& a, const PhotoAsset& b) {
        if (a.modificationDate != b.modificationDate) return a.modificationDate > b.modificationDate;
        return a.path < b.path;
    });
    return assets;
}

void PhotoLibrary::requestAssets(std::optional<PhotoAlbum> album, AssetsCompletion completion)
{
    m_pool.start([this, album = std::move(album), completion = std::move(completion)] { completion(fetchAssets(album)); });
}

void PhotoLibrary::requestImage(PhotoAsset asset, ImageCompletion completion)
{
    // Captures no this: the job needs only the asset and the completion.
    m_pool.start([asset = std::move(asset), completion = std::move(completion)] {
        // Looked at first: the file may have become a FIFO or a device since it was listed.
        Image image = BoundedFileReader::isRegularFile(asset.path) ? Image::fromFile(asset.path) : Image();
        completion(image.isNull() ? std::nullopt : std::optional<Image>(std::move(image)));
    });
}

void PhotoLibrary::requestThumbnail(PhotoAsset asset, QSize box, ThumbnailCompletion completion)
{
    m_pool.start([asset = std::move(asset), box, completion = std::move(completion)] {
        completion(readThumbnail(asset.path, box));
    });
}

QImage PhotoLibrary::readThumbnail(const QString& path, QSize box)
{
    ImageLimits::install();
    QFile file(path);
    // A true result here means that the file could not be opened. The largest qint64 sets no
    // practical limit on the file's length; the picture's dimensions are checked below instead.
    if (BoundedFileReader::open(file, std::numeric_limits<qint64>::max())) return {};
    QImageReader reader(&file);
    reader.setAutoTransform(true);
    // Checked before read(), so a refused picture is never decoded.
    if (ImageLimits::refusal(reader.size())) return {};
    // Expanding covers the box: 400 by 200 pixels for a box of 100 by 100 gives 200 by 100, so one
    // side may exceed it.
    return ScaledImageRead::read(reader, ScaledImageRead::sizeFor(reader, box, Qt::KeepAspectRatioByExpanding));
}

} // namespace ornivel
