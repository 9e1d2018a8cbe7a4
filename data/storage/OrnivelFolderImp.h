#pragma once

#include "data/storage/OrnivelFolder.h"
#include "platform/archive/ZipArchive.h"

#include <functional>

namespace ornivel {

class OrnivelFolderImp : public OrnivelFolder {
public:
    static constexpr double jpegQuality = 0.9;
    // Files past this size are skipped when pictures are read back: as large as an unpacked
    // archive entry may be.
    static constexpr qint64 maxImageFileBytes = ZipArchive::defaultMaxEntryBytes;

    // Over the app's Library directory.
    OrnivelFolderImp();
    // Over the given app folder; none makes every operation fail.
    explicit OrnivelFolderImp(std::optional<Folder> folder);

    std::optional<Folder> folder() const override { return m_folder; }
    FilesWritten createFolderAndFiles(const QString& folderName, const QList<Image>& images) override;
    FilesWritten createFolderAndFiles(const QString& folderName, const QStringList& pictureFiles) override;
    QList<Image> getImages(const QString& firstFolder, const QString& secondFolder) override;

private:
    FilesWritten writeBatch(const QString& folderName, qsizetype count, const std::function<Image(qsizetype)>& picture);

    std::optional<Folder> m_folder;
};

} // namespace ornivel
