/*
 * Records form parts as finished header values and bodies, then builds a QHttpMultiPart from them
 * on request. The add methods do no file access; a path is first looked at when the size is
 * computed or the form encoded. The computed size decides whether file parts held in memory move
 * to temporary files, so the arithmetic has to match the framing that is sent. Devices opened
 * while encoding are children of the multipart object, so they live exactly as long as it does.
 */
#include "platform/http/MultipartForm.h"

#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QHttpPart>
#include <QTemporaryFile>

namespace ornivel {

namespace {
const QByteArray contentDispositionName = QByteArrayLiteral("Content-Disposition");
const QByteArray contentTypeName = QByteArrayLiteral("Content-Type");
} // namespace

// Quotes, CR and LF would end the header value early; browsers send them percent-encoded.
QByteArray MultipartForm::quoted(const QString& value)
{
    QByteArray text = value.toUtf8();
    text.replace('"', "%22").replace('\r', "%0D").replace('\n', "%0A");
    return '"' + text + '"';
}

void MultipartForm::addText(const QString& name, const QString& value)
{
    m_parts.append({"form-data; name=" + quoted(name), {}, value.toUtf8(), false, {}});
}

QByteArray MultipartForm::fileDisposition(const QString& name, const QString& fileName)
{
    return "form-data; name=" + quoted(name) + "; filename=" + quoted(fileName);
}

QByteArray MultipartForm::headerValue(const QString& contentType)
{
    QByteArray type = contentType.toUtf8();
    // Without line breaks the value cannot start another header: "text/plain\r\nX: 1" becomes
    // "text/plainX: 1".
    return type.replace('\r', "").replace('\n', "");
}

void MultipartForm::addFile(const QString& name, const QString& fileName, const QString& contentType,
                            const QByteArray& data)
{
    m_parts.append({fileDisposition(name, fileName), headerValue(contentType), data, true, {}});
}

void MultipartForm::addFileFromPath(const QString& name, const QString& fileName, const QString& contentType,
                                    const QString& path)
{
    // The body stays empty; a non-empty path is what makes the size and the encoder turn to the
    // file.
    m_parts.append({fileDisposition(name, fileName), headerValue(contentType), {}, true, path});
}

qint64 MultipartForm::encodedSize(qsizetype boundaryLength) const
{
    // "--" boundary CRLF, each header line with CRLF, an empty line, the body, CRLF.
    qint64 size = 0;
    // With a boundary of 10 bytes, a text part named a with the value hi takes 14 for the boundary
    // line, 19 + 2 + 19 + 2 = 42 for its header and 2 + 2 + 2 = 6 for the body, 62 in all; the
    // closing line adds 16, which makes 78.
    for (const Part& part : m_parts) {
        size += 2 + boundaryLength + 2;
        size += contentDispositionName.size() + 2 + part.disposition.size() + 2;
        if (!part.contentType.isEmpty()) size += contentTypeName.size() + 2 + part.contentType.size() + 2;
        // A path that does not exist counts as 0 bytes here; the error appears only when encode
        // opens the file.
        size += 2 + (part.sourcePath.isEmpty() ? part.body.size() : QFileInfo(part.sourcePath).size()) + 2;
    }
    return size + 2 + boundaryLength + 2 + 2; // closing "--" boundary "--" CRLF
}

Result<std::unique_ptr<QHttpMultiPart>, HttpError> MultipartForm::encode(qint64 threshold) const
{
    using R = Result<std::unique_ptr<QHttpMultiPart>, HttpError>;
    auto multiPart = std::make_unique<QHttpMultiPart>(QHttpMultiPart::FormDataType);
    // Parts read from a path count towards the threshold too, so one large file on disk can send
    // small in-memory file parts through temporary files.
    const bool spool = encodedSize(multiPart->boundary().size()) >= threshold;

    for (const Part& part : m_parts) {
        QHttpPart httpPart;
        httpPart.setRawHeader(contentDispositionName, part.disposition);
        if (!part.contentType.isEmpty()) httpPart.setRawHeader(contentTypeName, part.contentType);
        if (!part.sourcePath.isEmpty()) {
            // Read as it is sent, and closed with the form.
            auto* file = new QFile(part.sourcePath, multiPart.get());
            if (!file->open(QIODevice::ReadOnly))
                return R::failure(HttpError::make(HttpError::Kind::LocalFailure,
                                                  QStringLiteral("Could not read %1: %2").arg(part.sourcePath, file->errorString())));
            httpPart.setBodyDevice(file);
        } else if (spool && part.isFile) {
            // Removed with the form, which the session deletes with its reply.
            auto* file = new QTemporaryFile(multiPart.get());
            // The flush makes a failed write show up here, before anything is sent, and the seek
            // puts the device back at its start, as the body is read from the current position.
            if (!file->open() || file->write(part.body) != part.body.size() || !file->flush() || !file->seek(0)) {
                return R::failure(HttpError::make(HttpError::Kind::LocalFailure,
                                                  QStringLiteral("Could not write the form to a temporary file: %1")
                                                      .arg(file->errorString())));
            }
            httpPart.setBodyDevice(file);
        } else {
            // Text parts stay in memory whatever the size of the form.
            httpPart.setBody(part.body);
        }
        multiPart->append(httpPart);
    }
    return R::success(std::move(multiPart));
}

} // namespace ornivel
