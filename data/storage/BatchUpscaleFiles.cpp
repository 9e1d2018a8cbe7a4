#include "data/storage/BatchUpscaleFiles.h"

#include "platform/core/Diagnostics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace ornivel {

namespace {

void removePaths(const QList<QUrl>& urls)
{
    for (const QUrl& url : urls) {
        const QString path = url.toLocalFile();
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink()) QDir(path).removeRecursively();
        else QFile::remove(path);
    }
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

    Unpacked read(const QByteArray& zipData) const
    {
        using R = Result<QList<Image>, OrnivelError>;
        const QString id = generateUUID->execute(NoParams{});
        const std::optional<QUrl> stored = createSubFolderAndFile->execute({id + QStringLiteral(".zip"), QStringLiteral("Downloads"), zipData});
        if (!stored) {
            Diagnostics::log(QStringLiteral("unzipResultantImages(zipData:completion:)"), QStringLiteral("zip file path not found"));
            return std::nullopt;
        }
        const std::optional<QUrl> folder = createNestedFolderUsecase->execute({QStringLiteral("UpscaleResults"), id});
        if (!folder) {
            removePaths({*stored});
            return std::nullopt;
        }
        const std::optional<bool> unpacked = unzipFileUsecase->execute({*stored, *folder, true, std::nullopt});
        Unpacked result;
        // A reply that does not unpack whole is a failed batch, never a shorter list of results.
        if (!unpacked.value_or(false)) result = R::failure(OrnivelError::ResponseError());
        else if (const qint64 pixels = pixelsIn(folder->toLocalFile()); pixels > maxReplyPixels)
            result = R::failure(OrnivelError::custom(
                QStringLiteral("The upscaled pictures are too large to open together: %1 megapixels, more than %2.")
                    .arg(pixels / 1'000'000)
                    .arg(maxReplyPixels / 1'000'000)));
        else result = R::success(getImagesUsecase->execute({QStringLiteral("UpscaleResults"), id}));
        removePaths({*stored, *folder});
        return result;
    }

    // The pixels of every picture in the folder, from their headers alone.
    static qint64 pixelsIn(const QString& folder)
    {
        qint64 total = 0;
        const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::NoDotAndDotDot);
        for (const QFileInfo& entry : entries) {
            const QSize size = QImageReader(entry.filePath()).size();
            if (size.isValid()) total += qint64(size.width()) * size.height();
        }
        return total;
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
    return [steps = steps(), zipData = std::move(zipData)] { return steps.read(zipData); };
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

void BatchUpscaleFiles::unzipResultantImages(const QByteArray& zipData, const UnzipCompletion& completion)
{
    Unpacked result = reading(zipData)();
    // The upload's files stay for a failed reply, so that the same pictures can be sent again.
    if (result && result->isSuccess()) removeUploadFiles();
    completion(std::move(result));
}

} // namespace ornivel
