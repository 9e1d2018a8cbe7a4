#pragma once

#include "data/storage/FileNotWritten.h"
#include "data/storage/Folder.h"
#include "data/storage/NoParams.h"
#include "data/storage/ServiceInputs.h"
#include "platform/core/Image.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace ornivel {

// The file services of the batch-upscale feature behind one interface: one operation for each
// of its use cases, with the same input and output.
class ServicesRepository {
public:
    virtual ~ServicesRepository() = default;

    virtual QString generateUUID() = 0;
    virtual FilesWritten createFolderAndFiles(const CreateFolderAndFileInput& input) = 0;
    // The archive uuid + "_archive.zip" in the documents directory; a failure says where and why
    // it could not be written, with no reason when there is nothing to zip.
    virtual Result<QUrl, FileNotWritten> zipImages(const ImageZipInput& input) = 0;
    // The file folderName/fileName in the app folder, written with data unless it exists.
    virtual std::optional<QUrl> createSubFolderAndFile(const CreateSubFolderAndFileInput& input) = 0;
    virtual std::optional<QUrl> createNestedSubfolder(const QString& firstFolder, const QString& secondFolder) = 0;
    // True when the archive unpacked whole, none otherwise.
    virtual std::optional<bool> unzipImages(const ImageUnzipInput& input) = 0;
    virtual QList<Image> getImages(const GetImagesInput& input) = 0;
    virtual std::optional<Folder> createFolder(const QString& name) = 0;
    virtual bool createFile(const CreateFileInput& input) = 0;
    virtual std::optional<Folder> getNestedFolder(const GetNestedFolderInput& input) = 0;
};

} // namespace ornivel
