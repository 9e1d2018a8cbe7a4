#pragma once

#include "tools/standin/StandinRecord.h"

#include <QFile>
#include <QString>

#include <mutex>

namespace ornivel::standin {

// The program's record file: one JSON object per request and line, appended and flushed at once
// so that a test can read it while the stand-in runs. Text parts keep their text; file parts and
// binary bodies keep their size, SHA-256 and first bytes, not their megabytes. Values of
// credential headers (Bearer, Authorization, X-Api-Key, ...) and of secret-looking query items,
// form fields and form-encoded body fields (key, client_id, client_secret, access_token, ...)
// are replaced by their SHA-256, so no secret is written in the clear. The file is the user's
// alone (mode 0600).
class RecordLog {
public:
    static constexpr int headBytes = 32;

    bool open(const QString& path);  // appends to an existing file
    QString errorString() const { return m_error; }
    void append(const Record& record);

    static QByteArray jsonLine(const Record& record);  // without the line feed

private:
    QFile m_file;
    QString m_error;
    std::mutex m_mutex;
};

} // namespace ornivel::standin
