/*
 * Gives callers the bytes of a regular file, or an opened QFile, without waiting on devices or
 * reading past a bound. Both read() and open() start in openRegular(), which checks the path,
 * opens it, checks again what was opened and returns a bare descriptor. Each caller puts that
 * number straight into a Descriptor, so every later return closes it. Failures travel as a
 * Refusal, with the system's text only for Unreadable.
 */
#include "platform/files/BoundedFileReader.h"

#include <QFile>

#include <cerrno>
#include <utility>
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
    // ENOTDIR means that a parent in the path is not a folder, so nothing can stand there: to a
    // caller that is the same as no file.
    if (error == ENOENT || error == ENOTDIR) return refuse(BoundedFileReader::Refusal::Missing);
    return refuse(BoundedFileReader::Refusal::Unreadable, error);
}

// Owns one descriptor, with -1 for none. Copying is deleted because two owners would close the
// same number twice, and by then it may belong to another file.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd(fd) {}
    ~Descriptor()
    {
        if (fd >= 0) ::close(fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int release() { return std::exchange(fd, -1); }
    int fd;
};

// A descriptor for reading, or why there is none: the same looks for read() and open().
Result<int, BoundedFileReader::Failure> openRegular(const QString& path, qint64 largest, struct stat& status)
{
    using O = Result<int, BoundedFileReader::Failure>;
    using Refusal = BoundedFileReader::Refusal;
    const auto fail = [](const R& refused) { return O::failure(refused.error()); };
    const QByteArray native = QFile::encodeName(path);
    if (native.isEmpty()) return fail(refuse(Refusal::Missing));
    // Looked at before it is opened: opening some devices already does something.
    if (::stat(native.constData(), &status) != 0) return fail(unreadable(errno));
    if (!S_ISREG(status.st_mode)) return fail(refuse(Refusal::NotRegular));

    int fd = -1;
    // If a FIFO takes the path's place after the stat(), O_NONBLOCK keeps this open from waiting
    // for a writer; O_NOCTTY keeps a terminal from becoming the controlling one.
    do fd = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0) return fail(unreadable(errno));
    Descriptor file(fd);
    // It may have been replaced since: what was opened decides.
    if (::fstat(file.fd, &status) != 0) return fail(unreadable(errno));
    if (!S_ISREG(status.st_mode)) return fail(refuse(Refusal::NotRegular));
    if (status.st_size > largest) return fail(refuse(Refusal::TooLarge));
    return O::success(file.release());
}

} // namespace

R BoundedFileReader::read(const QString& path, qint64 largest)
{
    struct stat status {};
    const auto opened = openRegular(path, largest, status);
    if (!opened) return R::failure(opened.error());
    const Descriptor file(opened.value());

    QByteArray bytes;
    // The spare byte leaves room for the read that finds the end: a 10-byte file gets 11 bytes,
    // the first read can fill 10 and the next returns 0 without the buffer growing.
    bytes.resize(qsizetype(std::min<qint64>(status.st_size, largest) + 1));
    qint64 filled = 0;
    for (;;) {
        // The size from fstat() is only a first guess, as the file may grow. With largest 100 and
        // a reported size of 0 the buffer goes 1, 2, 4 and so on to 64, then 101; once byte 101 is
        // filled the file is too large. Growing before the read also matters because a read into
        // no room returns 0, which would pass for the end.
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

std::optional<BoundedFileReader::Failure> BoundedFileReader::open(QFile& file, qint64 largest)
{
    struct stat status {};
    const auto opened = openRegular(file.fileName(), largest, status);
    if (!opened) return opened.error();
    Descriptor descriptor(opened.value());
    // The Descriptor keeps ownership until QFile has taken the number. Releasing it earlier would
    // leak it when this open fails; not releasing it afterwards would close it under the QFile.
    if (!file.open(descriptor.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
        return Failure{Refusal::Unreadable, file.errorString()};
    descriptor.release();
    return std::nullopt;
}

bool BoundedFileReader::isRegularFile(const QString& path)
{
    struct stat status {};
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 && S_ISREG(status.st_mode);
}

} // namespace ornivel
