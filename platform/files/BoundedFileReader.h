#pragma once

#include "platform/core/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

class QFile;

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

    // Opens file (its name set) for reading under the same rules, for a reader that streams it
    // (an image decoder): only a regular file at most largest bytes long, links followed. On
    // success file is open and owns the descriptor.
    static std::optional<Failure> open(QFile& file, qint64 largest);

    // Whether a regular file stands at path, links followed; asks nothing of the file itself.
    static bool isRegularFile(const QString& path);
};

} // namespace ornivel
