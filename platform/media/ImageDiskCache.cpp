/*
 * Stores picture bytes as files in one folder, named by hashing the key. The file's modification
 * time is the record of its last use: read() renews it, and trimming after each successful write
 * relies on it. Public methods that touch the files hold m_mutex from start to end, so a read, a
 * write and a trim cannot overlap within one cache object.
 */
#include "platform/media/ImageDiskCache.h"

#include "platform/files/AtomicFileWriter.h"
#include "platform/files/BoundedFileReader.h"
#include "platform/files/BoundedFolder.h"
#include "platform/files/FileSetAside.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <algorithm>

namespace ornivel {

namespace {
const QString kSuffix = QStringLiteral(".img");
}

ImageDiskCache::ImageDiskCache(QString folder, qint64 sizeLimit) : m_folder(std::move(folder)), m_limit(sizeLimit) {}

QString ImageDiskCache::pathFor(const QString& key) const
{
    // SHA-256 in hex is 64 characters from 0-9 and a-f, so a key of any length or content gives a
    // valid file name.
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex();
    return QDir(m_folder).filePath(QString::fromLatin1(hash) + kSuffix);
}

std::optional<QByteArray> ImageDiskCache::read(const QString& key) const
{
    QMutexLocker lock(&m_mutex);
    const QString path = pathFor(key);
    // No entry is larger than the whole cache may be.
    auto read = BoundedFileReader::read(path, std::max<qint64>(m_limit, 0));
    // A missing file is a plain miss; only an entry that is not a regular file or is too large is
    // moved away.
    if (!read) {
        // Out of the way, so that the next download of the key is kept again.
        if (read.error().refusal == BoundedFileReader::Refusal::NotRegular
            || read.error().refusal == BoundedFileReader::Refusal::TooLarge)
            FileSetAside::setAside(path);
        return std::nullopt;
    }
    // Reading counts as use, for the order in which files go.
    QFile(path).setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
    return std::move(read).value();
}

bool ImageDiskCache::write(const QString& key, const QByteArray& bytes)
{
    QMutexLocker lock(&m_mutex);
    if (!AtomicFileWriter::write(pathFor(key), bytes)) return false;
    trim();
    return true;
}

void ImageDiskCache::remove(const QString& key)
{
    QMutexLocker lock(&m_mutex);
    QFile::remove(pathFor(key));
}

void ImageDiskCache::clear()
{
    QMutexLocker lock(&m_mutex);
    const QDir dir(m_folder);
    for (const QString& name : dir.entryList({QStringLiteral("*") + kSuffix}, QDir::Files)) QFile::remove(dir.filePath(name));
}

qint64 ImageDiskCache::totalSize() const
{
    QMutexLocker lock(&m_mutex);
    return BoundedFolder(m_folder, kSuffix, m_limit).totalSize();
}

// Must be called with m_mutex held, as write() does. It takes no lock itself, because QMutex is
// not recursive and a second lock would deadlock.
void ImageDiskCache::trim()
{
    BoundedFolder(m_folder, kSuffix, m_limit).trim();
}

} // namespace ornivel
