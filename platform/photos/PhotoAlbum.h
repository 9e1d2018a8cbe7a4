#pragma once

#include <QString>

namespace ornivel {

// An album of the photo library: a folder directly under the library's root.
struct PhotoAlbum {
    QString title; // the folder name, the title made safe
    QString path;  // absolute path of the folder

    bool operator==(const PhotoAlbum&) const = default;
};

} // namespace ornivel
