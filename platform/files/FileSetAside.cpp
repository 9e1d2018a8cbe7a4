/*
 * Renames a file that cannot serve, with its companions, to a free name beside it, and tells
 * whether something other than a regular file holds a path.
 */
#include "platform/files/FileSetAside.h"

#include <QDateTime>
#include <QFile>

#include <cstdio>
#include <sys/stat.h>

namespace ornivel {

namespace {

// A dangling link counts too: lstat, not stat.
bool taken(const QString& path)
{
    struct stat status {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0;
}

} // namespace

std::optional<QString> FileSetAside::setAside(const QString& path, const QStringList& companionSuffixes)
{
    const QString stamp = QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss"));
    // The new name must be free for the companions too, because rename() silently replaces an
    // existing file and would destroy one set aside earlier.
    const auto anyTaken = [&](const QString& aside) {
        if (taken(aside)) return true;
        for (const QString& suffix : companionSuffixes)
            if (taken(aside + suffix)) return true;
        return false;
    };
    QString aside = path + QStringLiteral(".corrupt-") + stamp;
    // The stamp counts whole seconds, so a second move within the same second gets "-2", the next
    // "-3".
    for (int n = 2; anyTaken(aside); ++n) aside = path + QStringLiteral(".corrupt-%1-%2").arg(stamp).arg(n);

    // The file itself goes first: when it cannot be moved, the companions have not been touched
    // and still stand beside it.
    if (std::rename(QFile::encodeName(path).constData(), QFile::encodeName(aside).constData()) != 0) return std::nullopt;
    for (const QString& suffix : companionSuffixes) {
        if (taken(path + suffix))
            std::rename(QFile::encodeName(path + suffix).constData(), QFile::encodeName(aside + suffix).constData());
    }
    return aside;
}

bool FileSetAside::isOtherThanRegularFile(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && !S_ISREG(status.st_mode);
}

} // namespace ornivel
