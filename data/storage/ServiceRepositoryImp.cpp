/*
 * Carries out the file operations of the batch feature by delegating to an id generator, an
 * app-folder object and an archive zipper. Operations inside the app folder first ask for that
 * folder and go on only if it is there, so a failure at any level ends in an empty optional or
 * false. Archive failures are logged here, then reported to the caller in the form its return type
 * allows.
 */
#include "data/storage/ServiceRepositoryImp.h"

#include "platform/core/Diagnostics.h"

#include <QFileInfo>

namespace ornivel {

ServiceRepositoryImp::ServiceRepositoryImp(std::shared_ptr<OrnivelImageZipper> imageZipper,
                                           std::shared_ptr<RandromIdGenerator> randomGenerator,
                                           std::shared_ptr<OrnivelFolder> ornivelFolder)
    : imageZipper(std::move(imageZipper)), randomGenerator(std::move(randomGenerator)), ornivelFolder(std::move(ornivelFolder))
{
}

QString ServiceRepositoryImp::generateUUID() { return randomGenerator->generate(); }

FilesWritten ServiceRepositoryImp::createFolderAndFiles(const CreateFolderAndFileInput& input)
{
    if (!input.pictureFiles.isEmpty()) return ornivelFolder->createFolderAndFiles(input.folderName, input.pictureFiles);
    return ornivelFolder->createFolderAndFiles(input.folderName, input.images);
}

Result<QUrl, FileNotWritten> ServiceRepositoryImp::zipImages(const ImageZipInput& input)
{
    using R = Result<QUrl, FileNotWritten>;
    // An empty archive would go to the service as if it held the batch.
    if (input.images.isEmpty()) return R::failure({});
    // The name goes in without ".zip": for uuid "A1" it is "A1_archive".
    const Result<QUrl> archive = imageZipper->zip(input.images, uploadArchiveName(input.uuid));
    if (!archive) {
        Diagnostics::log(QStringLiteral("zipImages(_:)"), archive.error().message);
        // The size reported with the failure is the sum of the source pictures, not of the
        // archive: sources of 3,000,000 and 2,000,000 bytes give 5,000,000. A source that no
        // longer exists adds 0, as QFileInfo reports that size for it.
        qint64 bytes = 0;
        for (const QUrl& image : input.images) bytes += QFileInfo(image.toLocalFile()).size();
        return R::failure(FileNotWritten::in(imageZipper->archiveFolder(), bytes, archive.error().message));
    }
    return R::success(archive.value());
}

std::optional<QUrl> ServiceRepositoryImp::createSubFolderAndFile(const CreateSubFolderAndFileInput& input)
{
    const std::optional<Folder> app = ornivelFolder->folder();
    const std::optional<Folder> folder = app ? app->createSubfolder(input.folderName) : std::nullopt;
    if (!folder) return std::nullopt;
    const std::optional<QString> file = folder->createFileIfMissing(input.fileName, input.data);
    if (!file) return std::nullopt;
    return QUrl::fromLocalFile(*file);
}

std::optional<QUrl> ServiceRepositoryImp::createNestedSubfolder(const QString& firstFolder, const QString& secondFolder)
{
    const std::optional<Folder> app = ornivelFolder->folder();
    // Each level is created only when the one above it was obtained. If the second fails, the
    // result is empty although the first folder may already be on disk.
    const std::optional<Folder> first = app ? app->createSubfolder(firstFolder) : std::nullopt;
    const std::optional<Folder> second = first ? first->createSubfolder(secondFolder) : std::nullopt;
    if (!second) return std::nullopt;
    return QUrl::fromLocalFile(second->path());
}

std::optional<bool> ServiceRepositoryImp::unzipImages(const ImageUnzipInput& input)
{
    const Outcome<> unpacked = imageZipper->unzip(input.file, input.destination, input.overwrite, input.password);
    if (!unpacked) {
        Diagnostics::log(QStringLiteral("unzipImages(_:)"), unpacked.error().message);
        return std::nullopt;
    }
    // The result is either true or empty, never false, so callers have to test for a value.
    return true;
}

QList<Image> ServiceRepositoryImp::getImages(const GetImagesInput& input)
{
    return ornivelFolder->getImages(input.firstFolder, input.secondFolder);
}

std::optional<Folder> ServiceRepositoryImp::createFolder(const QString& name)
{
    const std::optional<Folder> app = ornivelFolder->folder();
    return app ? app->createSubfolder(name) : std::nullopt;
}

bool ServiceRepositoryImp::createFile(const CreateFileInput& input)
{
    const std::optional<Folder> app = ornivelFolder->folder();
    const QByteArray png = input.image.pngData();
    // An image that yields no PNG bytes stops the chain before createFile, so no empty file is
    // left under the name.
    return app && !png.isEmpty() && app->createFile(input.fileName, png).has_value();
}

std::optional<Folder> ServiceRepositoryImp::getNestedFolder(const GetNestedFolderInput& input)
{
    // Same walk as createNestedSubfolder, but through subfolder instead of createSubfolder, and
    // the caller gets the Folder itself rather than a URL.
    const std::optional<Folder> app = ornivelFolder->folder();
    const std::optional<Folder> first = app ? app->subfolder(input.firstFolder) : std::nullopt;
    return first ? first->subfolder(input.secondFolder) : std::nullopt;
}

} // namespace ornivel
