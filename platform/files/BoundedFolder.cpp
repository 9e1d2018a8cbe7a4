/*
 * Measures a cache folder and deletes its oldest entries once it is over the limit. Nothing is
 * remembered between calls: totalSize() and trim() each list the folder anew through countedIn(),
 * so changes by other processes are seen at the next call.
 */
#include "platform/files/BoundedFolder.h"

#include "platform/files/AtomicFileWriter.h"

#include <QDir>
#include <QFile>
#include <QList>

#include <algorithm>
#include <ctime>

#include <sys/stat.h>

namespace ornivel {

namespace {

struct Counted {
    QString path;
    qint64 size = 0;
    timespec changed{};
    // True only for a regular file with the suffix. Working files and links add to the total but
    // stay false, so trim() passes them over.
    bool entry = false;
};

// What counts in folder, each by its own size: lstat, so a link is never followed.
QList<Counted> countedIn(const QString& folder, const QString& suffix)
{
    QList<Counted> counted;
    const QDir dir(folder);
    // QDir::System brings in what Files alone leaves out, such as links to nothing.
    for (const QString& name : dir.entryList(QDir::Files | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot)) {
        // A file named with the bare suffix and nothing before it is no entry.
        const bool entry = name.endsWith(suffix) && name.size() > suffix.size();
        if (!entry && !AtomicFileWriter::isWorkingFileName(name)) continue;
        const QString path = dir.filePath(name);
        struct stat info {};
        // A file that went away since the listing is skipped.
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0) continue;
        counted.append({path, qint64(info.st_size), info.st_mtim, entry && S_ISREG(info.st_mode)});
    }
    return counted;
}

bool older(const timespec& a, const timespec& b)
{
    return a.tv_sec != b.tv_sec ? a.tv_sec < b.tv_sec : a.tv_nsec < b.tv_nsec;
}

} // namespace

BoundedFolder::BoundedFolder(QString folder, QString entrySuffix, qint64 limit)
    : m_folder(std::move(folder)), m_suffix(std::move(entrySuffix)), m_limit(limit)
{
}

qint64 BoundedFolder::totalSize() const
{
    qint64 total = 0;
    for (const Counted& item : countedIn(m_folder, m_suffix)) total += item.size;
    return total;
}

void BoundedFolder::trim(const QString& keep) const
{
    QList<Counted> counted = countedIn(m_folder, m_suffix);
    qint64 total = 0;
    for (const Counted& item : counted) total += item.size;
    if (total <= m_limit) return;
    std::sort(counted.begin(), counted.end(), [](const Counted& a, const Counted& b) { return older(a.changed, b.changed); });
    for (const Counted& item : counted) {
        if (total <= m_limit) break;
        // The size comes off only when the removal worked, so a file that cannot be deleted makes
        // the loop go on to the next. With a limit of 100 and entries of 50, 40 and 30, oldest
        // first, removing the 50 leaves 70 and ends it. keep is compared as text, so it must be
        // spelled as the folder path joined with the file name.
        if (item.entry && item.path != keep && QFile::remove(item.path)) total -= item.size;
    }
}

} // namespace ornivel
