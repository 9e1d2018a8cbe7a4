#include "data/storage/LeftoverFiles.h"

#include "data/storage/AppDirectories.h"
#include "platform/core/Diagnostics.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace ornivel {

namespace {

const QString kUuid = QStringLiteral("[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}");

const QRegularExpression& partialName()
{
    static const QRegularExpression name(QStringLiteral("^\\.atomic-[0-9a-f]{16}\\.part$"));
    return name;
}

QRegularExpression exactly(const QString& pattern) { return QRegularExpression(QStringLiteral("^") + pattern + QStringLiteral("$")); }

bool isOld(const QFileInfo& item, const QDateTime& before)
{
    return item.lastModified() < before;
}

// Removes an entry itself: a folder with what it holds, a link without what it points to.
bool removeEntry(const QFileInfo& item)
{
    if (item.isDir() && !item.isSymLink()) return QDir(item.filePath()).removeRecursively();
    return QFile::remove(item.filePath());
}

// The entries directly in folder whose names match, of the kind asked for, changed before the cutoff.
void removeNamed(const QString& folder, const QRegularExpression& name, bool folders, const QDateTime& before,
                 QStringList& removed)
{
    if (folder.isEmpty()) return;
    const QDir::Filters kind = (folders ? QDir::Dirs : QDir::Files) | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
    for (const QFileInfo& item : QDir(folder).entryInfoList(kind)) {
        if (folders && item.isSymLink()) continue;  // a link to a folder is nothing the app made
        if (!name.match(item.fileName()).hasMatch() || !isOld(item, before)) continue;
        if (removeEntry(item)) removed << item.filePath();
    }
}

void removePartialWrites(const QString& root, const QDateTime& before, QStringList& removed)
{
    if (root.isEmpty() || !QFileInfo(root).isDir()) return;
    // Links are not followed, so nothing outside the folder is reached.
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo item(it.next());
        if (item.isSymLink() || !partialName().match(item.fileName()).hasMatch() || !isOld(item, before)) continue;
        if (QFile::remove(item.filePath())) removed << item.filePath();
    }
}

} // namespace

LeftoverFiles::Folders LeftoverFiles::appFolders()
{
    Folders folders;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty()) folders.config = config + QStringLiteral("/ornivel");
    folders.data = AppDirectories::dataDirectory().value_or(QString());
    folders.cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    return folders;
}

QStringList LeftoverFiles::remove(const Folders& folders, const QDateTime& before)
{
    QStringList removed;
    for (const QString& root : {folders.config, folders.data, folders.cache}) removePartialWrites(root, before, removed);
    if (!folders.data.isEmpty()) {
        const QString documents = folders.data + QStringLiteral("/Documents");
        const QString library = folders.data + QStringLiteral("/Library");
        removeNamed(library, exactly(kUuid), true, before, removed);
        removeNamed(documents, exactly(kUuid + QStringLiteral("\\.zip")), false, before, removed);
        removeNamed(library + QStringLiteral("/Downloads"), exactly(kUuid + QStringLiteral("\\.zip")), false, before, removed);
        removeNamed(library + QStringLiteral("/UpscaleResults"), exactly(kUuid), true, before, removed);
        removeNamed(documents + QStringLiteral("/ResultImages"), exactly(kUuid + QStringLiteral("\\.png")), false, before, removed);
    }
    return removed;
}

void LeftoverFiles::removeAtStart()
{
    const QStringList removed = remove(appFolders(), QDateTime::currentDateTimeUtc());
    if (!removed.isEmpty())
        Diagnostics::log(QStringLiteral("removeLeftoverFiles()"),
                         QStringLiteral("removed %1 working files an earlier run left behind").arg(removed.size()));
}

} // namespace ornivel
