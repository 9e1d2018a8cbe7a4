/*
 * Guards a data folder through flock on a lock file inside it, held alone by one run or shared by
 * several. Both holding methods go through open(), which keeps one descriptor until the destructor
 * closes it and so lets the lock go. Failures leave their text in m_error; inUse is an ordinary
 * answer and sets none.
 */
#include "data/storage/DataFolderLock.h"

#include "platform/files/FileSetAside.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ornivel {

namespace {

QString systemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

// Returns 0 or the errno of the failure. LOCK_NB turns a lock held elsewhere into EWOULDBLOCK at
// once, and a call interrupted by a signal is repeated.
int lockWithoutWaiting(int fd, int operation)
{
    int result;
    do result = ::flock(fd, operation | LOCK_NB);
    while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

} // namespace

DataFolderLock::DataFolderLock(QString folder) : m_path(QDir(folder).filePath(fileName())) {}

DataFolderLock::~DataFolderLock()
{
    if (m_fd >= 0) ::close(m_fd);
}

bool DataFolderLock::open()
{
    if (m_fd >= 0) return true;
    if (!QDir().mkpath(QFileInfo(m_path).path())) {
        m_error = QStringLiteral("cannot create the folder %1").arg(QDir::toNativeSeparators(QFileInfo(m_path).path()));
        return false;
    }
    // A link in the lock file's place is not followed, and nothing but a plain file (a FIFO, a
    // folder, a link) is locked: it is moved out of the way and a new lock file made.
    const QByteArray native = QFile::encodeName(m_path);
    struct stat status {};
    if (::lstat(native.constData(), &status) == 0 && !S_ISREG(status.st_mode)) FileSetAside::setAside(m_path);
    // O_CLOEXEC keeps the descriptor, and the lock with it, from programs started through exec.
    m_fd = ::open(native.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY, 0600);
    // The file type is tested again on the descriptor, since the path may have changed after
    // lstat.
    if (m_fd >= 0 && (::fstat(m_fd, &status) != 0 || !S_ISREG(status.st_mode))) {
        ::close(m_fd);
        m_fd = -1;
        // Set after close(), which may itself change errno; the message below reads it.
        errno = EINVAL;
    }
    if (m_fd < 0) {
        m_error = QStringLiteral("cannot open %1: %2").arg(QDir::toNativeSeparators(m_path), systemError(errno));
        return false;
    }
    return true;
}

DataFolderLock::Hold DataFolderLock::tryHoldAlone()
{
    if (!open()) return Hold::unavailable;
    const int error = lockWithoutWaiting(m_fd, LOCK_EX);
    if (error == 0) return Hold::alone;
    if (error == EWOULDBLOCK) return Hold::inUse;
    m_error = QStringLiteral("cannot lock %1: %2").arg(QDir::toNativeSeparators(m_path), systemError(error));
    return Hold::unavailable;
}

bool DataFolderLock::holdShared(int timeoutMs)
{
    if (!open()) return false;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        // On a descriptor that already holds the lock alone, this converts it to a shared one.
        const int error = lockWithoutWaiting(m_fd, LOCK_SH);
        if (error == 0) return true;
        if (error != EWOULDBLOCK) {
            m_error = QStringLiteral("cannot lock %1: %2").arg(QDir::toNativeSeparators(m_path), systemError(error));
            return false;
        }
        // Tested after the attempt, so a timeout of 0 still tries once; 25 ms allows about four
        // tries, 10 ms apart.
        if (deadline.hasExpired()) {
            m_error = QStringLiteral("another run holds %1 alone").arg(QDir::toNativeSeparators(m_path));
            return false;
        }
        QThread::msleep(10);
    }
}

} // namespace ornivel
