#pragma once

#include "platform/core/Result.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

class QIODevice;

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

    // Writes data as a new file in folder (created when missing) under the first of name(1),
    // name(2), ... name(attempts) that no entry has, and gives its path. The file is written whole
    // under a working name first and then given its name in one step that never replaces an entry,
    // not even one another process makes at the same moment; so the name never shows a part of it.
    static Result<QString> create(const QString& folder, const QByteArray& data, const std::function<QString(int)>& name,
                                  int attempts);

    // Writes the content into the new file as it is made, so a large one is never held whole.
    // The device takes every write or fails it (and the file with it); a write the producer
    // cannot finish fails with the producer's own error.
    using Producer = std::function<Outcome<>(QIODevice& out)>;
    static Result<QString> create(const QString& folder, const Producer& produce, const std::function<QString(int)>& name,
                                  int attempts);

    // Whether a file name is one this writer gives its working files: what a write cut short by a
    // kill leaves behind beside its target.
    static bool isWorkingFileName(const QString& fileName);
    // A new working name in folder, for a file that another writer fills (a download) and renames
    // into place once whole: named so, what a kill leaves of it goes with this writer's own.
    static QString newWorkingPath(const QString& folder);
};

} // namespace ornivel
