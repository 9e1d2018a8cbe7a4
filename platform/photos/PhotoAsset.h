#pragma once

#include <QDateTime>
#include <QString>

namespace ornivel {

// One picture of the photo library: an image file in the library's root or in one of its albums.
struct PhotoAsset {
    QString path; // absolute path of the file
    QDateTime modificationDate;

    bool operator==(const PhotoAsset&) const = default;
};

} // namespace ornivel
