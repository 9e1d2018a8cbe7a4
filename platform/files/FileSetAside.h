#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace ornivel {

// Moves what stands where the program keeps one of its files out of the way, when it cannot
// serve: a FIFO, a device, a folder, or a file that is damaged or too large. It becomes
// "<path>.corrupt-<UTC time>[-n]", bytes intact, and companions ("<path><suffix>") move beside
// it under the same new name. The entry itself is moved, never what a link points to, so the
// next write makes a regular file in its place.
class FileSetAside {
public:
    // The new name, or nothing when it cannot be moved.
    static std::optional<QString> setAside(const QString& path, const QStringList& companionSuffixes = {});

    // Whether something other than a regular file stands at path, a link followed: false when
    // nothing does, a link to nothing included.
    static bool isOtherThanRegularFile(const QString& path);
};

} // namespace ornivel
