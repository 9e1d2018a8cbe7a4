#pragma once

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

    // The new file's name (UUID text + ".png"), or none when nothing was stored.
    virtual std::optional<QString> saveImage(const Image& image) = 0;
    virtual std::optional<Image> retrieveImage(const QString& fileName) = 0;
    // The images that could be read and decoded, in the order of the names.
    virtual QList<Image> retrieveImages(const QStringList& fileNames) = 0;
    // Empties the whole result-image folder, images of other screens included.
    virtual bool deleteAllImages() = 0;
    // Removes only the named images: what a screen uses to drop the results it created.
    virtual bool deleteImages(const QStringList& fileNames) = 0;
};

} // namespace ornivel
