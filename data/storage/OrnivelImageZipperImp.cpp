/*
 * Packs local files into one archive in the documents folder and unpacks archives under a limit
 * set by the free disk space. Both directions check their input first and return a failure before
 * the archive code runs. Errors from that code are passed on unchanged, while refusals made here
 * carry the zipper domain.
 */
#include "data/storage/OrnivelImageZipperImp.h"

#include "data/storage/AppDirectories.h"
#include "data/storage/Folder.h"
#include "platform/archive/ZipArchive.h"

#include <QDir>
#include <QStorageInfo>
#include <QStringList>

namespace ornivel {

namespace {

// The domain and the code 1 are the same for every refusal, so only the message tells them apart.
PlatformError zipperError(const QString& message) { return PlatformError{QStringLiteral("zipper"), 1, message}; }

// A batch of any number of pictures unpacks to about the size of its archive, since pictures do
// not compress; what bounds it is the room on the disk, which is left for the pictures' own use.
qint64 unpackedCap(const QString& destination)
{
    // The folder has to exist before the next line, because QStorageInfo finds no volume for a
    // path that is not there.
    QDir().mkpath(destination);
    const QStorageInfo storage(destination);
    const qint64 available = storage.isValid() && storage.isReady() ? storage.bytesAvailable() : -1;
    // When the room cannot be measured, the fixed maximum alone applies.
    if (available < 0) return OrnivelImageZipperImp::maxUnpackedBytes;
    // With 0 bytes available the cap is 0; with more than maxUnpackedBytes available it is
    // maxUnpackedBytes.
    return qBound(qint64(0), available, OrnivelImageZipperImp::maxUnpackedBytes);
}

} // namespace

OrnivelImageZipperImp::OrnivelImageZipperImp() : m_documents(AppDirectories::documentsDirectory()) {}

OrnivelImageZipperImp::OrnivelImageZipperImp(std::optional<QString> documentsDirectory)
    : m_documents(std::move(documentsDirectory))
{
}

Result<QUrl> OrnivelImageZipperImp::zip(const QList<QUrl>& files, const QString& name)
{
    const QString archiveName = archiveFileName(name);
    if (!m_documents) return Result<QUrl>::failure(zipperError(QStringLiteral("There is no documents folder.")));
    // Checked before the name is joined to the folder path, so that the archive lands directly in
    // the documents folder.
    if (!Folder::isPlainName(archiveName)) return Result<QUrl>::failure(zipperError(QStringLiteral("The archive name is not a plain file name.")));
    QStringList paths;
    for (const QUrl& file : files) {
        // One URL that is not local fails the whole call, and as the archive is created after this
        // loop, nothing has been written by then.
        if (!file.isLocalFile()) return Result<QUrl>::failure(zipperError(QStringLiteral("%1 is not a local file.").arg(file.toString())));
        paths << file.toLocalFile();
    }
    const QString archive = *m_documents + QLatin1Char('/') + archiveName;
    const Outcome<> created = ZipArchive::create(archive, paths);
    if (!created) return Result<QUrl>::failure(created.error());
    return Result<QUrl>::success(QUrl::fromLocalFile(archive));
}

// A missing password and an empty one are treated alike: both go on to extraction.
Outcome<> OrnivelImageZipperImp::unzip(const QUrl& file, const QUrl& destination, bool overwrite,
                                       const std::optional<QString>& password)
{
    // The system's minizip reads no encrypted entries, so a password cannot be honoured.
    if (password && !password->isEmpty())
        return Outcome<>::failure(zipperError(QStringLiteral("Password-protected archives are not supported.")));
    if (!file.isLocalFile() || !destination.isLocalFile())
        return Outcome<>::failure(zipperError(QStringLiteral("The archive and its destination must be local files.")));
    ZipArchive::ExtractOptions options;
    options.overwrite = overwrite;
    // Measured after the checks above, since it also makes the destination folder; a request
    // refused there makes none.
    options.maxUnpackedBytes = unpackedCap(destination.toLocalFile());
    const Result<QStringList> extracted = ZipArchive::extract(file.toLocalFile(), destination.toLocalFile(), options);
    if (!extracted) return Outcome<>::failure(extracted.error());
    return Outcome<>::success({});
}

} // namespace ornivel
