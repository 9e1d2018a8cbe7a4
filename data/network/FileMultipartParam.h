#pragma once

#include <QByteArray>
#include <QString>

namespace ornivel {

// One file part of a multipart upload.
struct FileMultipartParam {
    QString parameterName;
    QByteArray data;
    QString mimeType;
    QString fileName;
    // When set, the body is read from this file while it is sent, never held in memory, and data
    // is not used.
    QString sourceFile{};

    bool operator==(const FileMultipartParam&) const = default;
};

} // namespace ornivel
