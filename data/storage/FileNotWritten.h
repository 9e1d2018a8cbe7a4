#pragma once

#include "platform/core/Result.h"

#include <QString>

namespace ornivel {

// Why a file was not written: the folder it was to go in, whether the disk that holds that folder
// is full, and the system's own words for what failed.
struct FileNotWritten {
    QString folder;
    bool diskFull = false;
    QString reason;

    bool operator==(const FileNotWritten&) const = default;
};

using FileWritten = Outcome<FileNotWritten>;

} // namespace ornivel
