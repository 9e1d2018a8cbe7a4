#include "platform/files/DescriptorWrite.h"

#include <cerrno>

#include <unistd.h>

namespace ornivel {

int DescriptorWrite::all(int fd, const char* data, qint64 size)
{
    while (size > 0) {
        // One write of at most a gigabyte: some kernels refuse larger ones.
        const ssize_t written = ::write(fd, data, size_t(qMin<qint64>(size, qint64(1) << 30)));
        if (written < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        if (written == 0) return EIO;
        data += written;
        size -= written;
    }
    return 0;
}

} // namespace ornivel
