#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace ornivel {

// A completed HTTP exchange, whatever its status.
struct HttpReply {
    int statusCode = 0;
    QByteArray body; // empty when the body went to a file
    QList<QPair<QByteArray, QByteArray>> headers;
    // The file holding the body, for a request that asked for one, and the body's size there.
    QString bodyFile;
    qint64 bodyFileSize = 0;
    // Why the body is in body and not in the file it was asked to go to (which is gone); empty
    // when it went where it was asked.
    QString bodyFileError;

    bool hasSuccessStatus() const { return statusCode >= 200 && statusCode < 300; }

    // First value of a header, matched without regard to case; empty when absent.
    QByteArray header(const QByteArray& name) const
    {
        for (const auto& [key, value] : headers)
            if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
        return {};
    }
};

} // namespace ornivel
