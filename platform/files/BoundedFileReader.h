#pragma once

#include "platform/core/Result.h"

#include <QByteArray>
#include <QString>

namespace ornivel {

// Reads a small file whole, for files a person can point anywhere (a settings file, the
// defaults). Only a regular file is read: a device, a FIFO or a folder is refused without waiting
// for it, and never more than the largest size plus one byte is read, so a file that grows while
// it is read cannot exhaust memory either.
class BoundedFileReader {
public:
    enum class Refusal { Missing, NotRegular, TooLarge, Unreadable };

    struct Failure {
        Refusal refusal = Refusal::Unreadable;
        QString reason; // the system's words, for Unreadable

        bool operator==(const Failure&) const = default;
    };

    static Result<QByteArray, Failure> read(const QString& path, qint64 largest);
};

} // namespace ornivel
