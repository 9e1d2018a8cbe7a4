#include "data/storage/BatchUpscaleFiles.h"

#include "platform/core/Diagnostics.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

std::optional<QUrl> BatchUpscaleFiles::zipImages(const QList<Image>& images)
{
    removeUploadFiles();
    const QString id = generateUUID->execute(NoParams{});
    const QList<QUrl> files = createFileUsecase->execute({id, images});
    if (!files.isEmpty()) m_uploadFiles << QUrl::fromLocalFile(QFileInfo(files.front().toLocalFile()).path());
    const std::optional<QUrl> archive = zipFileUsecase->execute({files, id, QString()});
    if (archive) m_uploadFiles << *archive;
    return archive;
}

void BatchUpscaleFiles::removeUploadFiles()
{
    removePaths(m_uploadFiles);
    m_uploadFiles.clear();
}

void BatchUpscaleFiles::unzipResultantImages(const QByteArray& zipData, const UnzipCompletion& completion)
{
    const QString id = generateUUID->execute(NoParams{});
    const std::optional<QUrl> stored = createSubFolderAndFile->execute({id + QStringLiteral(".zip"), QStringLiteral("Downloads"), zipData});
    if (!stored) {
        Diagnostics::log(QStringLiteral("unzipResultantImages(zipData:completion:)"), QStringLiteral("zip file path not found"));
        return completion(std::nullopt);
    }
    const std::optional<QUrl> folder = createNestedFolderUsecase->execute({QStringLiteral("UpscaleResults"), id});
    if (!folder) {
        removePaths({*stored});
        return completion(std::nullopt);
    }

    const std::optional<bool> unpacked = unzipFileUsecase->execute({*stored, *folder, true, std::nullopt});
    // A reply that does not unpack whole is a failed batch, never a shorter list of results.
    std::optional<Result<QList<Image>, OrnivelError>> result;
    if (!unpacked.value_or(false)) result = Result<QList<Image>, OrnivelError>::failure(OrnivelError::ResponseError());
    else result = Result<QList<Image>, OrnivelError>::success(getImagesUsecase->execute({QStringLiteral("UpscaleResults"), id}));

    removePaths({*stored, *folder});
    removeUploadFiles();
    completion(std::move(result));
}

} // namespace ornivel
