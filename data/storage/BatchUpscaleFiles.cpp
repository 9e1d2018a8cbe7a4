#include "data/storage/BatchUpscaleFiles.h"

#include "platform/core/PictureMemory.h"

#include "data/storage/Folder.h"
#include "data/storage/OrnivelFolderImp.h"
#include "data/storage/TransientFolder.h"
#include "platform/core/Diagnostics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ornivel {

namespace {

void removePaths(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) Folder::removeEntry(url.toLocalFile());
}

} // namespace

BatchUpscaleFiles::BatchUpscaleFiles(std::shared_ptr<GenerateUUIDUsecase> generateUUID,
                                     std::shared_ptr<CreateFolderAndFileUsecase> createFileUsecase,
                                     std::shared_ptr<ImageZipUsecase> zipFileUsecase,
                                     std::shared_ptr<CreateSubFolderAndFileUsecase> createSubFolderAndFile,
                                     std::shared_ptr<CreateNestedSubfolderUsecase> createNestedFolderUsecase,
                                     std::shared_ptr<ImageUnzipUsecase> unzipFileUsecase,
                                     std::shared_ptr<GetImagesUsecase> getImagesUsecase)
    : generateUUID(std::move(generateUUID)),
      createFileUsecase(std::move(createFileUsecase)),
      zipFileUsecase(std::move(zipFileUsecase)),
      createSubFolderAndFile(std::move(createSubFolderAndFile)),
      createNestedFolderUsecase(std::move(createNestedFolderUsecase)),
      unzipFileUsecase(std::move(unzipFileUsecase)),
      getImagesUsecase(std::move(getImagesUsecase))
{
}

struct BatchUpscaleFiles::Steps {
    std::shared_ptr<GenerateUUIDUsecase> generateUUID;
    std::shared_ptr<CreateFolderAndFileUsecase> createFileUsecase;
    std::shared_ptr<ImageZipUsecase> zipFileUsecase;
    std::shared_ptr<CreateSubFolderAndFileUsecase> createSubFolderAndFile;
    std::shared_ptr<CreateNestedSubfolderUsecase> createNestedFolderUsecase;
    std::shared_ptr<ImageUnzipUsecase> unzipFileUsecase;
    std::shared_ptr<GetImagesUsecase> getImagesUsecase;

    Upload pack(CreateFolderAndFileInput input) const
    {
        Upload upload;
        input.folderName = generateUUID->execute(NoParams{});
        const QString id = input.folderName;
        const QList<QUrl> files = createFileUsecase->execute(input);
        upload.pictures = int(files.size());
        if (!files.isEmpty()) upload.workingFiles << QUrl::fromLocalFile(QFileInfo(files.front().toLocalFile()).path());
        upload.archive = zipFileUsecase->execute({files, id, QString()});
        if (upload.archive) upload.workingFiles << *upload.archive;
        return upload;
    }

    std::optional<QUrl> store(const QString& id, QByteArray data) const
    {
        const std::optional<QUrl> stored = createSubFolderAndFile->execute({id + QStringLiteral(".zip"), QStringLiteral("Downloads"), std::move(data)});
        if (!stored)
            Diagnostics::log(QStringLiteral("unzipResultantImages(zipData:completion:)"), QStringLiteral("zip file path not found"));
        return stored;
    }

    Unpacked read(QByteArray& zipData) const
    {
        // The bytes go once they are on disk; from here on the reply is its files.
        const std::optional<QUrl> stored = store(generateUUID->execute(NoParams{}), std::exchange(zipData, QByteArray()));
        if (!stored) return std::nullopt;
        return unpack(*stored);
    }

    // Unpacks Downloads/{id2}.zip into UpscaleResults/{id2} and removes the archive.
    Unpacked unpack(const QUrl& stored) const
    {
        using R = Result<QList<UpscaledPicture>, OrnivelError>;
        const QString id = QFileInfo(stored.toLocalFile()).completeBaseName();
        const std::optional<QUrl> folder = createNestedFolderUsecase->execute({QStringLiteral("UpscaleResults"), id});
        if (!folder) {
            removePaths({stored});
            return std::nullopt;
        }
        const auto results = std::make_shared<const TransientFolder>(folder->toLocalFile());
        const std::optional<bool> unpacked = unzipFileUsecase->execute({stored, *folder, true, std::nullopt});
        removePaths({stored});
        // A reply that does not unpack whole is a failed batch, never a shorter list of results.
        if (!unpacked.value_or(false)) return R::failure(OrnivelError::ResponseError());
        QList<UpscaledPicture> pictures;
        PictureMemory memory; // each picture decoded whole for its thumbnail, one after another
        for (const QString& path : Folder(folder->toLocalFile()).files()) {
            // No picture the app keeps is this large; reading one whole could take all the memory.
            if (QFileInfo(path).size() > OrnivelFolderImp::maxImageFileBytes) {
                Diagnostics::log(QStringLiteral("unzipResultantImages(zipData:completion:)"),
                                 QStringLiteral("%1 is larger than %2 bytes, not read").arg(path).arg(OrnivelFolderImp::maxImageFileBytes));
                continue;
            }
            if (std::optional<UpscaledPicture> picture = UpscaledPicture::read(path, results, &memory)) pictures << *picture;
        }
        return R::success(std::move(pictures));
    }
};

BatchUpscaleFiles::Steps BatchUpscaleFiles::steps() const
{
    return {generateUUID, createFileUsecase, zipFileUsecase, createSubFolderAndFile, createNestedFolderUsecase,
            unzipFileUsecase, getImagesUsecase};
}

std::function<BatchUpscaleFiles::Upload()> BatchUpscaleFiles::packing(QStringList pictureFiles) const
{
    return [steps = steps(), pictureFiles = std::move(pictureFiles)] { return steps.pack({QString(), {}, pictureFiles}); };
}

std::function<BatchUpscaleFiles::Upload()> BatchUpscaleFiles::packing(QList<Image> images) const
{
    return [steps = steps(), images = std::move(images)] { return steps.pack({QString(), images, {}}); };
}

std::function<BatchUpscaleFiles::Unpacked()> BatchUpscaleFiles::reading(QByteArray zipData) const
{
    return [steps = steps(), zipData = std::move(zipData)]() mutable { return steps.read(zipData); };
}

std::function<BatchUpscaleFiles::Unpacked()> BatchUpscaleFiles::reading(QUrl storedReply) const
{
    return [steps = steps(), storedReply = std::move(storedReply)] { return steps.unpack(storedReply); };
}

std::optional<QUrl> BatchUpscaleFiles::replyFile() const
{
    return steps().store(generateUUID->execute(NoParams{}), QByteArray());
}

void BatchUpscaleFiles::keepUpload(const Upload& upload)
{
    removeUploadFiles();
    m_uploadFiles = upload.workingFiles;
    m_uploadArchive = upload.archive;
}

std::optional<QUrl> BatchUpscaleFiles::zipImages(const QList<Image>& images)
{
    const Upload upload = packing(images)();
    keepUpload(upload);
    return upload.archive;
}

void BatchUpscaleFiles::removeUploadFiles()
{
    removePaths(m_uploadFiles);
    m_uploadFiles.clear();
    m_uploadArchive.reset();
}

void BatchUpscaleFiles::unzipResultantImages(QByteArray zipData, const UnzipCompletion& completion)
{
    Unpacked result = reading(std::move(zipData))();
    // The upload's files stay for a failed reply, so that the same pictures can be sent again.
    if (result && result->isSuccess()) removeUploadFiles();
    completion(std::move(result));
}

} // namespace ornivel
