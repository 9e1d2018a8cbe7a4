#pragma once

#include <QString>

namespace ornivel {

// A cache's folder kept within a size. Its entries (the files named with the cache's suffix) and
// the working files of fetches and writes into it (the atomic writer's names, also one a killed
// run left until the next start removes it) count towards the size; past it, the entries used
// longest ago go, never a working file, which may be another fetch's on its way. A link counts as
// itself and is never followed.
class BoundedFolder {
public:
    BoundedFolder(QString folder, QString entrySuffix, qint64 limit);

    qint64 totalSize() const;
    // Removes entries, oldest first, until the folder is within its size; keep stays whatever its age.
    void trim(const QString& keep = {}) const;

private:
    QString m_folder;
    QString m_suffix;
    qint64 m_limit;
};

} // namespace ornivel
