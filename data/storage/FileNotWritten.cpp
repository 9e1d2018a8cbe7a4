/*
 * Records why a file could not be written and words it for the user: in() gathers the facts,
 * told() picks the sentence.
 */
#include "data/storage/FileNotWritten.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

namespace ornivel {

FileNotWritten FileNotWritten::in(const QString& folder, qint64 bytes, const QString& reason)
{
    QString existing = folder;
    // With only /a existing, /a/b/c is cut to /a/b and then /a; a missing /x is cut to nothing,
    // hence the root below.
    while (!QFileInfo::exists(existing) && existing.contains(QLatin1Char('/')))
        existing = existing.left(existing.lastIndexOf(QLatin1Char('/')));
    const QStorageInfo storage(existing.isEmpty() ? QStringLiteral("/") : existing);
    const bool full = storage.isValid() && storage.bytesAvailable() >= 0 && storage.bytesAvailable() < bytes;
    return {QDir::toNativeSeparators(folder), full, reason};
}

bool FileNotWritten::reasonNamesFolder() const
{
    const QString path = QDir::cleanPath(QDir::fromNativeSeparators(folder));
    // An empty path is contained in any text, and "." in any with a full stop, so neither counts.
    return !path.isEmpty() && path != QStringLiteral(".") && QDir::fromNativeSeparators(reason).contains(path);
}

QString FileNotWritten::told(const QString& inFolder, const QString& reasonOnly) const
{
    // Both values go in with one arg() call, so a %1 in the folder's name is not itself replaced.
    return reasonNamesFolder() ? reasonOnly.arg(reason) : inFolder.arg(folder, reason);
}

} // namespace ornivel
