#pragma once

#include "data/storage/FileNotWritten.h"
#include "platform/core/Image.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace ornivel {

// The result images of the result screens, stored as PNG files under fresh names.
class LocalImagesManager {
public:
    virtual ~LocalImagesManager() = default;

    // A result picture under its fresh name, and why it is not on disk when its file could not be
    // written: then the picture is held in memory under that name instead, read back like a file,
    // until it is deleted or the program ends. Nothing is lost to a full disk.
    struct KeptImage {
        QString fileName;
        std::optional<FileNotWritten> notStored;
    };

    // The new file's name (UUID text + ".png"), or none when nothing was stored.
    virtual std::optional<QString> saveImage(const Image& image) = 0;
    // Like saveImage, but a picture whose file cannot be written is kept in memory (see KeptImage);
    // none only for a picture with no PNG form.
    virtual std::optional<KeptImage> keepImage(const Image& image) = 0;
    virtual std::optional<Image> retrieveImage(const QString& fileName) = 0;
    // The images that could be read and decoded, in the order of the names.
    virtual QList<Image> retrieveImages(const QStringList& fileNames) = 0;
    // Empties the whole result-image folder, images of other screens included.
    virtual bool deleteAllImages() = 0;
    // Removes only the named images: what a screen uses to drop the results it created.
    virtual bool deleteImages(const QStringList& fileNames) = 0;
};

} // namespace ornivel
