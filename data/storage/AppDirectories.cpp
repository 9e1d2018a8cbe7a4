/*
 * Derives the app's folders from the platform's writable data location: the other two methods
 * append a subfolder to dataDirectory(), so a missing data folder reaches the caller as none from
 * all three.
 */
#include "data/storage/AppDirectories.h"

#include <QDir>
#include <QStandardPaths>

namespace ornivel {

std::optional<QString> AppDirectories::dataDirectory()
{
    const QString path = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // Passed on, an empty path would turn the subfolders into /Documents and /Library at the root.
    if (path.isEmpty()) return std::nullopt;
    return QDir::cleanPath(path);
}

std::optional<QString> AppDirectories::documentsDirectory()
{
    const auto data = dataDirectory();
    if (!data) return std::nullopt;
    return *data + QStringLiteral("/Documents");
}

std::optional<QString> AppDirectories::libraryDirectory()
{
    const auto data = dataDirectory();
    if (!data) return std::nullopt;
    return *data + QStringLiteral("/Library");
}

} // namespace ornivel
