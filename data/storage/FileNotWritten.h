#pragma once

#include "platform/core/Result.h"

#include <QList>
#include <QString>
#include <QUrl>

namespace ornivel {

// Why a file was not written: the folder it was to go in, whether the disk that holds that folder
// is full, and the system's own words for what failed.
struct FileNotWritten {
    QString folder;
    bool diskFull = false;
    QString reason;

    // What failed to write bytes into folder: the folder as the desktop writes it, and whether its
    // disk (or the nearest folder above it that exists) has less room than bytes left.
    static FileNotWritten in(const QString& folder, qint64 bytes, const QString& reason);

    // Whether the system's reason already names the folder, or a file in it.
    bool reasonNamesFolder() const;
    // The sentence that names the folder once: inFolder with the folder and the reason for its
    // next two markers, or, where the reason names the folder itself, reasonOnly with the reason.
    QString told(const QString& inFolder, const QString& reasonOnly) const;

    bool operator==(const FileNotWritten&) const = default;
};

using FileWritten = Outcome<FileNotWritten>;
// Files written, or why one of them could not be.
using FilesWritten = Result<QList<QUrl>, FileNotWritten>;

} // namespace ornivel
