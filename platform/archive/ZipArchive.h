#pragma once

#include "platform/core/Result.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace ornivel {

// Zip archives over minizip. Both operations are synchronous and may run on any thread.
class ZipArchive {
public:
    enum class ErrorCode {
        OpenFailed = 1,   // the archive or an input file cannot be opened
        ReadFailed,       // an input file cannot be read
        WriteFailed,      // the archive or an unpacked file cannot be written
        UnsafeEntry,      // an entry would leave the destination, or is a link or special file
        TooManyEntries,
        TooLarge,         // the unpacked size would pass the cap
        Corrupt,          // truncated data, a bad checksum, a broken directory
        DuplicateEntry,   // two input files with the same name
        Encrypted,        // Debian's minizip is built without decryption
    };
    static QString errorDomain() { return QStringLiteral("archive"); }

    // Default caps for an archive held in memory: one picture is never near 128 MiB (Qt decodes
    // none larger), and pictures do not compress, so an in-memory reply unpacks to far less than
    // 512 MiB. A caller that unpacks a reply written to disk sets its own total from the room left.
    static constexpr qint64 defaultMaxEntryBytes = qint64(128) << 20;
    static constexpr qint64 defaultMaxUnpackedBytes = qint64(512) << 20;

    struct ExtractOptions {
        // Replace files of the same name in the destination; otherwise they are kept and skipped.
        bool overwrite = true;
        qint64 maxEntries = 10'000;
        qint64 maxEntryBytes = defaultMaxEntryBytes;
        qint64 maxUnpackedBytes = defaultMaxUnpackedBytes;
    };

    // Writes the files into a new archive, each stored uncompressed (images gain nothing from
    // deflate) under its own file name. The archive appears whole or not at all: it is written
    // beside its final name and renamed into place, so an older file of that name survives a failure.
    static Outcome<> create(const QString& archivePath, const QStringList& files);
    // The name create() writes an archive under until it is whole: the archive's path, a dot, six
    // letters or digits and ".part".
    static QString partialPathTemplate(const QString& archivePath);
    // The archive's file name when fileName is one of those partial names, else an empty text.
    static QString archiveOfPartial(const QString& fileName);

    // Unpacks the archive into destination (created when missing) and gives the paths of the files
    // written, in archive order. Every entry is checked before anything is written (an archive
    // whose directory states more than a cap allows fails at once); the data is
    // unpacked into a hidden folder inside destination and moved into place only when every entry
    // unpacked whole, so a refused, truncated or corrupt archive leaves nothing behind.
    static Result<QStringList> extract(const QString& archivePath, const QString& destination,
                                       const ExtractOptions& options);
    static Result<QStringList> extract(const QString& archivePath, const QString& destination)
    {
        return extract(archivePath, destination, ExtractOptions{});
    }

    // One file of an archive unpacked into memory, under its checked relative path.
    struct Entry {
        QString path;
        QByteArray bytes;
    };
    // The files of an archive held in memory, unpacked into memory under the same checks and caps
    // as extract() (its folders are dropped, a repeated name holds its last entry); for an archive whose
    // files cannot be written, a full disk. A refused, truncated or corrupt archive gives nothing.
    static Result<QList<Entry>> read(const QByteArray& archive, const ExtractOptions& options);
};

} // namespace ornivel
