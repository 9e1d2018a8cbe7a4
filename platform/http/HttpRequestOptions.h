#pragma once

#include <QMap>
#include <QString>

#include <chrono>

namespace ornivel {

class HttpRequestAdapter;

// Header name to value. A header given with an empty value is still sent.
using HttpHeaders = QMap<QString, QString>;

struct HttpRequestOptions {
    HttpHeaders headers;
    // Idle time-out: the request fails when no bytes move for this long. Zero uses the session's.
    std::chrono::milliseconds timeout{0};
    // Overall time-out: the request fails when its whole reply has not arrived this long after it
    // started, however steadily bytes trickle in. Zero uses the session's for the request's kind.
    std::chrono::milliseconds deadline{0};
    // Runs just before sending; not owned, and only used during the call that starts the request.
    const HttpRequestAdapter* adapter = nullptr;
    // Largest reply body accepted; zero uses the session's cap (its cap for files with replyFile).
    qint64 maxReplyBytes = 0;
    // Where the reply's body goes as it arrives, in place of memory: the file is made (or emptied)
    // when the request starts, holds the whole body when the request succeeds, and is removed when
    // it fails or is cancelled. Empty: the body is kept in memory.
    QString replyFile;
    // With replyFile: a body its file cannot take (a full disk, a failed write) goes on in memory,
    // within the session's cap for a reply of its kind in memory, and the reply says why in
    // bodyFileError; without this, such a request fails. For a reply that is paid for.
    bool memoryWhenFileFails = false;
};

} // namespace ornivel
