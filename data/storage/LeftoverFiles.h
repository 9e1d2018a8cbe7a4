#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ornivel {

// The app's own working files that a run ended by force leaves behind, found by the names the app
// gives them and removed at the next start:
//   - half-written files of the atomic writer (hidden ".atomic-<16 hex digits>.part") anywhere in
//     the app's configuration, data and cache folders;
//   - a batch upscale's working files: Library/<UUID>/ (the pictures sent), Documents/<UUID>.zip
//     (their archive), Library/Downloads/<UUID>.zip and Library/UpscaleResults/<UUID>/ (the reply);
//   - result pictures, Documents/ResultImages/<UUID>.png.
// No database record names any of these: a result picture is referred to only by the result screen
// that stored it, and a batch only while it runs, so at start nothing refers to them. Only entries
// last changed before the cutoff go (a file being written right now stays); links are removed
// themselves, never followed; nothing of another name, nothing outside those folders, and nothing
// in the photo library is touched.
class LeftoverFiles {
public:
    struct Folders {
        QString config;     // the app's configuration folder (defaults)
        QString data;       // the app's data folder, holding Documents and Library
        QString cache;      // the app's cache folder
    };
    static Folders appFolders();

    // Removes the leftovers in the folders; gives the paths removed.
    static QStringList remove(const Folders& folders, const QDateTime& before);
    // At start: the app's own folders, everything changed before now.
    static void removeAtStart();
};

} // namespace ornivel
