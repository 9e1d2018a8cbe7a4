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

    bool operator==(const FileMultipartParam&) const = default;
};

} // namespace ornivel
