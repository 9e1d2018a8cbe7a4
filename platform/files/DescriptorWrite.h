#pragma once

#include <QtGlobal>

namespace ornivel {

// Writes all of a buffer to a file descriptor, going on after a short write or an interrupted one.
class DescriptorWrite {
public:
    // 0 once every byte is written, else the errno of the write that fell short (EIO for one that
    // wrote nothing).
    static int all(int fd, const char* data, qint64 size);
};

} // namespace ornivel
