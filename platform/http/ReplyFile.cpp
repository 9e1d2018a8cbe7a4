/*
 * Streams a body into a file and counts what was written. A call to open must succeed before
 * append can; the destructor removes the file unless keep was called.
 */
#include "platform/http/ReplyFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

#include <algorithm>
#include <limits>

namespace ornivel {

ReplyFile::ReplyFile(QString path) : m_path(std::move(path)), m_file(m_path) {}

ReplyFile::~ReplyFile()
{
    if (!m_kept) discard();
}

bool ReplyFile::open()
{
    if (!QDir().mkpath(QFileInfo(m_path).absolutePath())) return false;
    // Unbuffered: each write reaches the file at once and reports a short write itself.
    return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate | QIODevice::Unbuffered);
}

bool ReplyFile::append(const QByteArray& bytes)
{
    if (!m_file.isOpen()) return false;
    if (bytes.isEmpty()) return true;
    if (m_file.write(bytes) != bytes.size()) return false;
    m_size += bytes.size();
    return true;
}

void ReplyFile::keep()
{
    m_kept = true;
    m_file.close();
}

void ReplyFile::discard()
{
    m_kept = false;
    m_file.close();
    QFile::remove(m_path);
}

qint64 ReplyFile::room(qint64 reserve) const
{
    QStorageInfo storage(QFileInfo(m_path).absolutePath());
    if (!storage.isValid() || !storage.isReady()) return std::numeric_limits<qint64>::max();
    const qint64 available = storage.bytesAvailable();
    if (available < 0) return std::numeric_limits<qint64>::max();
    // A 2 GB disk gives 20 MB, raised to 64 MiB; a 500 GB disk gives 5 GB, cut to 1 GiB.
    if (reserve < 0) reserve = std::clamp(storage.bytesTotal() / 100, qint64(64) << 20, qint64(1) << 30);
    // Bytes already written are no longer free, so they are added back: 300 written, 1000 free and
    // 200 reserved allow 1100.
    return m_size + available - reserve;
}

} // namespace ornivel
