#pragma once

#include "platform/core/Image.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace ornivel {

// Inputs of the app-folder, zip and unzip use cases.

struct CreateFolderAndFileInput {
    QString folderName;
    QList<Image> images;
    // Or picture files, each decoded and written before the next is read; used when non-empty.
    QStringList pictureFiles;
};

struct ImageZipInput {
    QList<QUrl> images; // file URLs
    QString uuid;       // the archive is uuid + "_archive.zip"
    QString fileName;   // not used for the archive's name
};

struct CreateSubFolderAndFileInput {
    QString fileName;
    QString folderName;
    QByteArray data;
};

struct CreateNestedSubfolderInput {
    QString firstFolder;
    QString secondFolder;
};

struct ImageUnzipInput {
    QUrl file;        // the archive
    QUrl destination; // the folder to unpack into
    bool overwrite = true;
    std::optional<QString> password;
};

struct GetImagesInput {
    QString firstFolder;
    QString secondFolder;
};

struct CreateFileInput {
    QString fileName;
    Image image;
};

struct GetNestedFolderInput {
    QString firstFolder;
    QString secondFolder;
};

} // namespace ornivel
