#pragma once

#include <QString>

#include <optional>

namespace ornivel {

// The app's own "Documents" and "Library" folders: subfolders of its data folder
// (QStandardPaths::AppDataLocation, under $XDG_DATA_HOME). Looking them up creates nothing.
class AppDirectories {
public:
    // None when the platform names no data folder.
    static std::optional<QString> dataDirectory();
    static std::optional<QString> documentsDirectory();
    static std::optional<QString> libraryDirectory();
};

} // namespace ornivel
