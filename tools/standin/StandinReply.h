#pragma once

#include <QByteArray>
#include <QMultiMap>
#include <QString>

#include <functional>

class QImage;

namespace ornivel::standin {

// A scripted answer to one request.
struct Reply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/octet-stream";
    QMultiMap<QByteArray, QByteArray> headers;
    int delayMs = 0;              // waited before answering (or before dropping)
    bool dropConnection = false;  // close the connection without sending a single byte
    // When set, the reply waits (after delayMs) until this returns true or the server stops, so that
    // a test keeps the request under way for as long as it needs; other requests go on meanwhile.
    std::function<bool()> released;

    static Reply text(const QString& t, int status = 200);
    static Reply json(const QByteArray& j, int status = 200);
    static Reply png(const QImage& image, int status = 200);
    static Reply dropped(int delayMs = 0);
};

} // namespace ornivel::standin
