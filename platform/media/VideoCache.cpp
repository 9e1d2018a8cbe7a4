#include "platform/media/VideoCache.h"

#include "platform/files/AtomicFileWriter.h"
#include "platform/files/BoundedFileReader.h"
#include "platform/files/BoundedFolder.h"
#include "platform/files/FileSetAside.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>

#include <cstdio>

namespace ornivel {

namespace {
const QString kVideoSuffix = QStringLiteral(".video");
} // namespace

VideoCache::VideoCache(QString folder, qint64 maxVideoBytes, qint64 sizeLimit)
    : m_folder(std::move(folder)), m_maxVideoBytes(maxVideoBytes), m_limit(sizeLimit)
{
}

QString VideoCache::pathFor(const QUrl& url) const
{
    const QByteArray key = url.adjusted(QUrl::RemoveFragment).toString(QUrl::FullyEncoded).toUtf8();
    const QByteArray hash = QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex();
    return QDir(m_folder).filePath(QString::fromLatin1(hash) + kVideoSuffix);
}

QString VideoCache::newWorkingPath() const
{
    // Two players may fetch the same address at once; each writes a file of its own, under the
    // atomic writer's working name, which the start's sweep removes when a kill left it.
    return AtomicFileWriter::newWorkingPath(m_folder);
}

std::unique_ptr<QFile> VideoCache::open(const QUrl& url) const
{
    const QString path = pathFor(url);
    auto file = std::make_unique<QFile>(path);
    const auto failure = BoundedFileReader::open(*file, m_maxVideoBytes);
    if (!failure) {
        // Playing counts as use, for the order in which files go.
        file->setFileTime(QDateTime::currentDateTimeUtc(), QFileDevice::FileModificationTime);
        return file;
    }
    // Out of the way, so that the next fetch of the address is kept again.
    if (failure->refusal == BoundedFileReader::Refusal::NotRegular || failure->refusal == BoundedFileReader::Refusal::TooLarge)
        FileSetAside::setAside(path);
    return nullptr;
}

bool VideoCache::adopt(const QUrl& url, const QString& workingPath)
{
    const QString path = pathFor(url);
    // rename() replaces what stands there in one step, so a reader sees the old video or the new.
    if (std::rename(QFile::encodeName(workingPath).constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(workingPath);
        return false;
    }
    trim(path);
    return true;
}

void VideoCache::trim(const QString& keep)
{
    BoundedFolder(m_folder, kVideoSuffix, m_limit).trim(keep);
}

} // namespace ornivel
