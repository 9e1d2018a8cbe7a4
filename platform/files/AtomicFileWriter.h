#pragma once

#include "platform/core/Result.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace ornivel {

// The one way the program replaces a file's content. The bytes go to a new file beside the
// target, every write is checked byte for byte, the new file is synced and closed with its
// errors checked, and only then renamed over the target. A failure at any step (a full disk
// included) removes the new file, leaves the old one exactly as it was and says why.
//
// QSaveFile is not used: with its write buffer, Qt 6.4's commit() flushes the buffer itself and
// can report success after that flush ran out of space, renaming a truncated file into place.
class AtomicFileWriter {
public:
    enum class ErrorCode { InvalidPath = 1, CreateFailed, WriteFailed, SyncFailed, RenameFailed };
    static QString errorDomain() { return QStringLiteral("file"); }

    struct Options {
        // Mode of a new file; an existing file keeps its own. None: 0666 less the umask.
        std::optional<unsigned> permissions;
        // Create the target's folder (and its parents) when it is missing.
        bool createFolder = true;
    };

    static Outcome<> write(const QString& path, const QByteArray& data, const Options& options);
    static Outcome<> write(const QString& path, const QByteArray& data) { return write(path, data, Options{}); }
};

} // namespace ornivel
