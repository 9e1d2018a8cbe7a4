#pragma once

#include "platform/core/Result.h"
#include "platform/http/HttpError.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class QHttpMultiPart;

namespace ornivel {

// A multipart/form-data body (RFC 7578) in the order its parts were added. Text parts carry only
// their name; file parts carry name, file name and Content-Type as given. QHttpMultiPart does
// the framing.
class MultipartForm {
public:
    // Forms this large or larger stream their file parts from temporary files, so the encoded
    // body is never held in memory a second time.
    static constexpr qint64 memoryThreshold = 10'000'000;

    void addText(const QString& name, const QString& value);
    void addFile(const QString& name, const QString& fileName, const QString& contentType, const QByteArray& data);
    // A file part whose body is read from the file at path while it is sent.
    void addFileFromPath(const QString& name, const QString& fileName, const QString& contentType, const QString& path);

    bool isEmpty() const { return m_parts.isEmpty(); }
    qsizetype partCount() const { return m_parts.size(); }

    // Size of the encoded body for a boundary of the given length.
    qint64 encodedSize(qsizetype boundaryLength) const;

    // The body, ready to post; file parts go through temporary files (owned by the returned
    // object) when the encoded size reaches the threshold, parts added from a path are read from
    // their file. Fails when a temporary file cannot be written or a part's file cannot be read.
    Result<std::unique_ptr<QHttpMultiPart>, HttpError> encode(qint64 threshold = memoryThreshold) const;

private:
    struct Part {
        QByteArray disposition;
        QByteArray contentType; // empty for text parts: no Content-Type header
        QByteArray body;
        bool isFile = false;
        QString sourcePath; // the body's file, for a part added from a path
    };

    static QByteArray quoted(const QString& value);
    static QByteArray fileDisposition(const QString& name, const QString& fileName);
    static QByteArray headerValue(const QString& contentType);

    QList<Part> m_parts;
};

} // namespace ornivel
