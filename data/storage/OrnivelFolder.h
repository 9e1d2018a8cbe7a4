#pragma once

#include "data/storage/FileNotWritten.h"
#include "data/storage/Folder.h"
#include "platform/core/Image.h"

#include <QList>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace ornivel {

// The app folder (the Library directory) and the batch files written into it.
class OrnivelFolder {
public:
    virtual ~OrnivelFolder() = default;

    // The app folder, or none when it could not be looked up.
    virtual std::optional<Folder> folder() const = 0;
    // Writes the images as folderName_1.jpg, folderName_2.jpg, ... (JPEG, quality 0.9) into the
    // subfolder folderName and gives the file URLs of every visible file of that subfolder. A
    // picture that cannot be written (a full disk) fails the batch: its folder goes, and the
    // failure says where and why; a batch short of a picture is never given.
    virtual FilesWritten createFolderAndFiles(const QString& folderName, const QList<Image>& images) = 0;
    // The same from picture files: each is decoded upright and written before the next is read,
    // so one picture at a time is in memory; a file that is no picture gets no JPEG file.
    virtual FilesWritten createFolderAndFiles(const QString& folderName, const QStringList& pictureFiles) = 0;
    // The images of the folder firstFolder/secondFolder, each decoded once and upright; files
    // that are no image are skipped; a missing folder gives an empty list.
    virtual QList<Image> getImages(const QString& firstFolder, const QString& secondFolder) = 0;
};

} // namespace ornivel
