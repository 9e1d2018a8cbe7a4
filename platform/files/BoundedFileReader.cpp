#include "platform/files/BoundedFileReader.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace ornivel {

namespace {

using R = Result<QByteArray, BoundedFileReader::Failure>;

R refuse(BoundedFileReader::Refusal refusal, int error = 0)
{
    return R::failure({refusal, error ? qt_error_string(error) : QString()});
}

R unreadable(int error)
{
    if (error == ENOENT || error == ENOTDIR) return refuse(BoundedFileReader::Refusal::Missing);
    return refuse(BoundedFileReader::Refusal::Unreadable, error);
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    const int fd;
};

} // namespace

R BoundedFileReader::read(const QString& path, qint64 largest)
{
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty()) return refuse(Refusal::Missing);
    // Looked at before it is opened: opening some devices already does something.
    struct stat status {};
    if (::stat(native.constData(), &status) != 0) return unreadable(errno);
    if (!S_ISREG(status.st_mode)) return refuse(Refusal::NotRegular);

    int fd = -1;
    do fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return unreadable(errno);
    const Descriptor file(fd);
    // It may have been replaced since: what was opened decides.
    if (::fstat(file.fd, &status) != 0) return unreadable(errno);
    if (!S_ISREG(status.st_mode)) return refuse(Refusal::NotRegular);
    if (status.st_size > largest) return refuse(Refusal::TooLarge);

    QByteArray bytes;
    bytes.resize(qsizetype(std::min<qint64>(status.st_size, largest) + 1));
    qint64 filled = 0;
    for (;;) {
        if (filled == bytes.size()) {
            if (filled > largest) return refuse(Refusal::TooLarge);
            bytes.resize(qsizetype(std::min<qint64>(filled * 2, largest + 1)));
        }
        const ssize_t got = ::read(file.fd, bytes.data() + filled, std::size_t(bytes.size() - filled));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return refuse(Refusal::Unreadable, errno);
        if (got == 0) break;
        filled += got;
    }
    if (filled > largest) return refuse(Refusal::TooLarge);
    bytes.truncate(qsizetype(filled));
    return R::success(std::move(bytes));
}

} // namespace ornivel
