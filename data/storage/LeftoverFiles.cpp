#include "data/storage/LeftoverFiles.h"

#include "data/storage/AppDirectories.h"
#include "data/storage/DataFolderLock.h"
#include "data/storage/Folder.h"
#include "data/storage/OrnivelImageZipperImp.h"
#include "data/storage/PathStrategy.h"
#include "data/storage/ServiceRepositoryImp.h"
#include "platform/archive/ZipArchive.h"
#include "platform/core/Diagnostics.h"
#include "platform/files/AtomicFileWriter.h"
#include "platform/photos/PhotoLibrary.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>

#include <functional>
#include <map>
#include <memory>

#include <sys/stat.h>

namespace ornivel {

namespace {

using NameCheck = std::function<bool(const QString&)>;

constexpr qsizetype uuidLength = 36;

bool isUuid(const QString& text)
{
    static const QRegularExpression uuid(
        QStringLiteral("^[0-9A-Fa-f]{8}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}$"));
    return uuid.match(text).hasMatch();
}

// A UUID followed by the suffix, nothing else.
NameCheck uuidWith(const QString& suffix)
{
    return [suffix](const QString& name) {
        return name.size() == uuidLength + suffix.size() && name.endsWith(suffix) && isUuid(name.left(uuidLength));
    };
}

// A batch's upload archive, by the name its writers give it from the batch's id.
bool isUploadArchive(const QString& name)
{
    const QString id = name.left(uuidLength);
    return isUuid(id) && name == OrnivelImageZipperImp::archiveFileName(ServiceRepositoryImp::uploadArchiveName(id));
}

bool isUnfinishedUploadArchive(const QString& name)
{
    const QString archive = ZipArchive::archiveOfPartial(name);
    return !archive.isEmpty() && isUploadArchive(archive);
}

// A video fetch's working file as earlier runs named it, beside the video: <sha256>.video.<uuid>.part.
bool isEarlierVideoWorkingFile(const QString& name)
{
    static const QRegularExpression earlier(QStringLiteral("^[0-9a-f]{64}\\.video\\.[0-9a-f]{32}\\.part$"));
    return earlier.match(name).hasMatch();
}

// The albums the app saves into: its own album, and the folders the user named for it.
bool isAppAlbum(const QString& folderName)
{
    static const QString own = PhotoLibrary::albumFolderName(PathStrategy::albumName(std::nullopt));
    static const QString named = PhotoLibrary::albumFolderName(PathStrategy::albumName(QString()));
    return folderName == own || folderName.startsWith(named);
}

bool isLink(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISLNK(info.st_mode);
}

bool isThere(const QString& path)
{
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0;
}

// root/relative when it and every folder on the way from root to it is a folder, not a link.
std::optional<QString> realFolder(const QString& root, const QString& relative)
{
    if (root.isEmpty() || !QFileInfo(root).isDir()) return std::nullopt;
    QString path = root;
    for (const QString& part : relative.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        path += QLatin1Char('/') + part;
        if (isLink(path) || !QFileInfo(path).isDir()) return std::nullopt;
    }
    return path;
}

// What goes. Every entry is judged by its time before anything is removed: removing an entry
// renews the time of the folder that held it.
class Sweep {
public:
    enum class Kind { files, folders };

    explicit Sweep(QDateTime before) : m_before(std::move(before)) {}

    // The entries directly in root/relative whose names pass.
    void named(const QString& root, const QString& relative, Kind kind, const NameCheck& isLeftover)
    {
        const std::optional<QString> folder = realFolder(root, relative);
        if (!folder) return;
        const QDir::Filters filter = (kind == Kind::folders ? QDir::Dirs : QDir::Files) | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System;
        for (const QFileInfo& item : QDir(*folder).entryInfoList(filter)) {
            if (kind == Kind::folders && item.isSymLink()) continue;  // a link to a folder is nothing the app made
            if (isLeftover(item.fileName())) take(item);
        }
    }

    // The atomic writer's working files anywhere under root; links are not followed, so nothing
    // outside the folder is reached.
    void workingFiles(const QString& root)
    {
        if (!realFolder(root, QString())) return;
        QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo item(it.next());
            if (!item.isSymLink() && AtomicFileWriter::isWorkingFileName(item.fileName())) take(item);
        }
    }

    QStringList removeAll() const
    {
        QStringList removed;
        for (const QFileInfo& item : m_taken) {
            const QString path = item.filePath();
            if (!isThere(path)) continue;  // inside a folder that went before it
            if (Folder::removeEntry(path)) removed << path;
        }
        return removed;
    }

private:
    void take(const QFileInfo& item)
    {
        if (item.lastModified() < m_before) m_taken << item;
    }

    QDateTime m_before;
    QList<QFileInfo> m_taken;
};

// The lock of this process on a data folder, held until the process ends.
DataFolderLock& lockOfThisRun(const QString& folder)
{
    static QMutex mutex;
    static std::map<QString, std::unique_ptr<DataFolderLock>> locks;
    QMutexLocker hold(&mutex);
    std::unique_ptr<DataFolderLock>& lock = locks[folder];
    if (!lock) lock = std::make_unique<DataFolderLock>(folder);
    return *lock;
}

const QString kFunction = QStringLiteral("removeLeftoverFiles()");

} // namespace

LeftoverFiles::Folders LeftoverFiles::appFolders()
{
    Folders folders;
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    if (!config.isEmpty()) folders.config = config + QStringLiteral("/ornivel");
    folders.data = AppDirectories::dataDirectory().value_or(QString());
    folders.cache = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    folders.pictures = PhotoLibrary::defaultRootPath();
    return folders;
}

QStringList LeftoverFiles::remove(const Folders& folders, const QDateTime& before)
{
    using Kind = Sweep::Kind;
    Sweep sweep(before);
    if (!folders.data.isEmpty()) {
        const QString& data = folders.data;
        sweep.named(data, QStringLiteral("Library"), Kind::folders, uuidWith(QString()));
        sweep.named(data, QStringLiteral("Documents"), Kind::files, isUploadArchive);
        sweep.named(data, QStringLiteral("Documents"), Kind::files, isUnfinishedUploadArchive);
        sweep.named(data, QStringLiteral("Library/Downloads"), Kind::files, uuidWith(QStringLiteral(".zip")));
        sweep.named(data, QStringLiteral("Library/UpscaleResults"), Kind::folders, uuidWith(QString()));
        sweep.named(data, QStringLiteral("Documents/ResultImages"), Kind::files, uuidWith(QStringLiteral(".png")));
    }
    sweep.named(folders.cache, QStringLiteral("videos"), Kind::files, isEarlierVideoWorkingFile);
    for (const QString& root : {folders.config, folders.data, folders.cache}) sweep.workingFiles(root);
    if (realFolder(folders.pictures, QString())) {
        for (const QFileInfo& album : QDir(folders.pictures).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            if (isAppAlbum(album.fileName()))
                sweep.named(folders.pictures, album.fileName(), Kind::files, &PhotoLibrary::isUnfinishedSaveName);
        }
    }
    return sweep.removeAll();
}

bool LeftoverFiles::removeAtStart()
{
    // Read before the lock is tried: whatever another run writes once it finds the folder held
    // comes later than this.
    const QDateTime start = QDateTime::currentDateTimeUtc();
    const Folders folders = appFolders();
    if (folders.data.isEmpty()) return false;
    DataFolderLock& lock = lockOfThisRun(folders.data);
    const DataFolderLock::Hold hold = lock.tryHoldAlone();
    switch (hold) {
    case DataFolderLock::Hold::alone:
        if (const QStringList removed = remove(folders, start); !removed.isEmpty())
            Diagnostics::log(kFunction, QStringLiteral("removed %1 working files an earlier run left behind").arg(removed.size()));
        break;
    case DataFolderLock::Hold::inUse:
        Diagnostics::log(kFunction, QStringLiteral("another run of the app uses %1; its working files are left alone")
                                        .arg(QDir::toNativeSeparators(folders.data)));
        break;
    case DataFolderLock::Hold::unavailable:
        Diagnostics::log(kFunction, QStringLiteral("%1; no working file is removed").arg(lock.errorString()));
        return false;
    }
    if (!lock.holdShared())
        Diagnostics::log(kFunction, QStringLiteral("this run is not marked as using the data folder: %1").arg(lock.errorString()));
    return hold == DataFolderLock::Hold::alone;
}

} // namespace ornivel
