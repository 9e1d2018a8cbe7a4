#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace ornivel {

// The app's own working files that a run ended by force leaves behind, found by the names their
// writers give them and removed at the next start:
//   - half-written files of the atomic writer anywhere in the app's configuration, data and cache
//     folders, and in the photo library's albums of the app ("Ornivel", "Ornivel_..."): a save
//     cut short;
//   - a batch upscale's working files: Library/<UUID>/ (the pictures sent), Documents/<UUID>_archive.zip
//     (their archive) and that archive while it is being zipped, Library/Downloads/<UUID>.zip and
//     Library/UpscaleResults/<UUID>/ (the reply);
//   - result pictures, Documents/ResultImages/<UUID>.png;
//   - a video fetch's working file: the atomic writer's name in the cache's videos folder, or the
//     name earlier runs gave it there.
// No database record names any of these: a result picture is referred to only by the result screen
// that stored it, and a batch only while it runs, so at a start that no other run shares nothing
// refers to them. Only entries last changed before the cutoff go (a file being written right now
// stays), judged before anything is removed; links are removed themselves, never followed, and a
// listed folder reached through a link is not looked in; nothing of another name, nothing outside
// those folders and no picture of the photo library is touched.
// The journal of writes kept for a held database (Documents/default.db.kept-<run>) is no leftover:
// the start makes its writes (LocalStorageManager::resumeKeptWrites); only its working files go.
class LeftoverFiles {
public:
    struct Folders {
        QString config;     // the app's configuration folder (defaults)
        QString data;       // the app's data folder, holding Documents and Library
        QString cache;      // the app's cache folder
        QString pictures;   // the photo library's root, holding the app's albums
    };
    static Folders appFolders();

    // Removes the leftovers in the folders; gives the paths removed.
    static QStringList remove(const Folders& folders, const QDateTime& before);
    // At start: when no other run of the app uses the data folder, the app's own folders,
    // everything changed before now; when one does, nothing (said on the console). Either way this
    // process then holds the data folder as used until it ends (DataFolderLock). Whether no other
    // run uses the folder.
    static bool removeAtStart();
};

} // namespace ornivel
