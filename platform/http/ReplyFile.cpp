#include "platform/http/ReplyFile.h"

#include <QDir>
#include <QFileInfo>
#include <QStorageInfo>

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

bool ReplyFile::hasRoomFor(qint64 bytes) const
{
    QStorageInfo storage(QFileInfo(m_path).absolutePath());
    if (!storage.isValid() || !storage.isReady()) return true;
    const qint64 available = storage.bytesAvailable();
    return available < 0 || bytes <= available;
}

} // namespace ornivel
