#pragma once

#include <QByteArray>
#include <QString>

namespace ornivel {

// The body of a reply that was to be written to a file as it arrived: in that file, or, when the
// file could not take it (a full disk), in memory with why, so that an answer paid for is kept.
struct ReplyBody {
    QString file;       // empty when the body is in memory
    QByteArray bytes;   // the body, when it is in memory
    QString notWritten; // why it is not in its file

    bool inMemory() const { return file.isEmpty(); }
};

} // namespace ornivel
