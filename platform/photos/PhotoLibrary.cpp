#include "platform/photos/PhotoLibrary.h"

#include "platform/files/AtomicFileWriter.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace ornivel {

namespace {

constexpr int maxFolderNameBytes = 255;
constexpr int maxNameAttempts = 10'000;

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

bool isInsideOrEqual(const QString& path, const QString& root)
{
    const QString cleanPath = QDir::cleanPath(path);
    const QString cleanRoot = QDir::cleanPath(root);
    return cleanPath == cleanRoot || cleanPath.startsWith(cleanRoot + QLatin1Char('/'));
}

// Reserves a name no other file has: the open fails when the name is taken, even by another process.
std::optional<QString> reserveUniqueName(const QString& folder, const QString& extension)
{
    const QString stem = QStringLiteral("IMG_") + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_HHmmss"));
    for (int n = 1; n <= maxNameAttempts; ++n) {
        const QString name = n == 1 ? QStringLiteral("%1.%2").arg(stem, extension)
                                    : QStringLiteral("%1_%2.%3").arg(stem).arg(n).arg(extension);
        const QString path = folder + QLatin1Char('/') + name;
        QFile reservation(path);
        if (reservation.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return path;
        if (!QFileInfo::exists(path)) return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

PhotoLibrary& PhotoLibrary::shared()
{
    static PhotoLibrary library(defaultRootPath(), statusFromEnvironment());
    return library;
}

QString PhotoLibrary::defaultRootPath()
{
    const QString fromEnvironment = qEnvironmentVariable("XDG_PICTURES_DIR");
    if (!fromEnvironment.isEmpty()) return QDir::cleanPath(fromEnvironment);
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    return pictures.isEmpty() ? QDir::homePath() + QStringLiteral("/Pictures") : pictures;
}

PhotoLibrary::PhotoLibrary(QString rootPath, PhotoAuthorizationStatus status)
    : m_rootPath(QDir::cleanPath(QFileInfo(rootPath).absoluteFilePath())), m_status(status)
{
}

PhotoLibrary::~PhotoLibrary() { m_pool.waitForDone(); }

void PhotoLibrary::waitForIdle() { m_pool.waitForDone(); }

void PhotoLibrary::async(std::function<void()> work) { m_pool.start(std::move(work)); }

void PhotoLibrary::requestAuthorization(StatusCompletion completion)
{
    m_pool.start([this, completion = std::move(completion)] {
        PhotoAuthorizationStatus expected = PhotoAuthorizationStatus::notDetermined;
        m_status.compare_exchange_strong(expected, PhotoAuthorizationStatus::authorized);
        completion(m_status.load());
    });
}

std::optional<PlatformError> PhotoLibrary::refusal() const
{
    if (authorizationStatus() == PhotoAuthorizationStatus::authorized) return std::nullopt;
    return makeError(ErrorCode::accessDenied, QStringLiteral("Access to the photo library is not granted."));
}

QString PhotoLibrary::albumFolderName(const QString& title)
{
    QString name;
    name.reserve(title.size());
    for (const QChar c : title) {
        if (c == QLatin1Char('/') || c == QLatin1Char('\\')) name.append(QLatin1Char('_'));
        else if (c.unicode() >= 0x20 && c.unicode() != 0x7f) name.append(c);
    }
    name = name.trimmed();
    // A leading dot would hide the album, and "." or ".." would name another folder.
    for (qsizetype i = 0; i < name.size() && name.at(i) == QLatin1Char('.'); ++i) name[i] = QLatin1Char('_');
    while (name.toUtf8().size() > maxFolderNameBytes) {
        name.chop(1);
        if (!name.isEmpty() && name.back().isHighSurrogate()) name.chop(1);
    }
    return name.isEmpty() ? QStringLiteral("Album") : name;
}

std::optional<PhotoAlbum> PhotoLibrary::fetchAlbum(const QString& title) const
{
    const QString name = albumFolderName(title);
    const QString path = m_rootPath + QLatin1Char('/') + name;
    if (!QFileInfo(path).isDir()) return std::nullopt;
    return PhotoAlbum{name, path};
}

void PhotoLibrary::createAlbum(const QString& title, AlbumCompletion completion)
{
    m_pool.start([this, title, completion = std::move(completion)] {
        if (auto refused = refusal()) return completion(Result<PhotoAlbum>::failure(*refused));
        const QString name = albumFolderName(title);
        const QString path = m_rootPath + QLatin1Char('/') + name;
        if (!QDir().mkpath(path))
            return completion(Result<PhotoAlbum>::failure(
                makeError(ErrorCode::writeFailed, QStringLiteral("The album \"%1\" could not be created.").arg(name))));
        completion(Result<PhotoAlbum>::success(PhotoAlbum{name, path}));
    });
}

void PhotoLibrary::addImage(QByteArray encoded, QString extension, std::optional<PhotoAlbum> album,
                            AssetCompletion completion)
{
    m_pool.start([this, encoded = std::move(encoded), extension = std::move(extension), album = std::move(album),
                  completion = std::move(completion)] {
        using R = Result<QString>;
        if (auto refused = refusal()) return completion(R::failure(*refused));
        static const QRegularExpression plainExtension(QStringLiteral("^[a-z0-9]{1,5}$"));
        if (encoded.isEmpty() || !plainExtension.match(extension).hasMatch())
            return completion(R::failure(makeError(ErrorCode::invalidData, QStringLiteral("The image has no data to save."))));

        const QString folder = album ? album->path : m_rootPath;
        if (!isInsideOrEqual(folder, m_rootPath) || !QDir().mkpath(folder))
            return completion(R::failure(makeError(ErrorCode::writeFailed, QStringLiteral("The album folder could not be used."))));

        const std::optional<QString> path = reserveUniqueName(folder, extension);
        if (!path)
            return completion(R::failure(makeError(ErrorCode::writeFailed, QStringLiteral("The image could not be saved."))));
        // The reserved name holds an empty file until the whole image replaces it in one step.
        if (const Outcome<> written = AtomicFileWriter::write(*path, encoded); !written) {
            const QString reason = written.error().message;
            QFile::remove(*path);
            return completion(R::failure(makeError(ErrorCode::writeFailed, QStringLiteral("The image could not be saved: %1").arg(reason))));
        }
        completion(R::success(*path));
    });
}

} // namespace ornivel
