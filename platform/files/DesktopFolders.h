#pragma once

#include <QString>

namespace ornivel {

// The user's folders the desktop names in $XDG_CONFIG_HOME/user-dirs.dirs, read as any file a
// person placed: only a regular file, links followed, within a bound. Qt reads that file with a
// plain open, which waits forever on a FIFO, so its lookups of these folders are not used.
class DesktopFolders {
public:
    // The Pictures folder: XDG_PICTURES_DIR from the file, else ~/Pictures.
    static QString pictures();
    // The folder named key ("PICTURES") in text written like user-dirs.dirs; empty when none is,
    // or when the line is not an absolute path or one under $HOME.
    static QString fromUserDirs(const QByteArray& text, const QString& key, const QString& home);
};

} // namespace ornivel
