/*
 * Declares the implementation of the batch file services on top of three shared collaborators: the
 * zipper for archives, the generator for ids and the app folder for files and subfolders. It holds
 * no other state, so one call leaves nothing behind in the object for the next, and what persists
 * is on disk.
 */
#pragma once

#include "data/storage/OrnivelFolder.h"
#include "data/storage/OrnivelImageZipper.h"
#include "data/storage/RandromIdGenerator.h"
#include "data/storage/ServicesRepository.h"

#include <memory>

namespace ornivel {

class ServiceRepositoryImp : public ServicesRepository {
public:
    ServiceRepositoryImp(std::shared_ptr<OrnivelImageZipper> imageZipper, std::shared_ptr<RandromIdGenerator> randomGenerator,
                         std::shared_ptr<OrnivelFolder> ornivelFolder);

    // The name a batch's upload archive is zipped under: the batch's id, then "_archive".
    static QString uploadArchiveName(const QString& uuid) { return uuid + QStringLiteral("_archive"); }

    QString generateUUID() override;
    FilesWritten createFolderAndFiles(const CreateFolderAndFileInput& input) override;
    Result<QUrl, FileNotWritten> zipImages(const ImageZipInput& input) override;
    std::optional<QUrl> createSubFolderAndFile(const CreateSubFolderAndFileInput& input) override;
    std::optional<QUrl> createNestedSubfolder(const QString& firstFolder, const QString& secondFolder) override;
    std::optional<bool> unzipImages(const ImageUnzipInput& input) override;
    QList<Image> getImages(const GetImagesInput& input) override;
    std::optional<Folder> createFolder(const QString& name) override;
    bool createFile(const CreateFileInput& input) override;
    std::optional<Folder> getNestedFolder(const GetNestedFolderInput& input) override;

    // The methods dereference these three without a null check, so each has to be set before the
    // operations that use it are called.
    std::shared_ptr<OrnivelImageZipper> imageZipper;
    std::shared_ptr<RandromIdGenerator> randomGenerator;
    std::shared_ptr<OrnivelFolder> ornivelFolder;
};

} // namespace ornivel
