/*
 * Sends requests to a local server and hands back each outcome as plain values. GET and form
 * requests go through the shared network manager and end in one common step, which runs the event
 * loop until the reply finishes or 15 seconds pass and then copies the reply out. The raw variant
 * speaks HTTP over a socket of its own and fills in only the status and body, or the error when it
 * cannot connect. Failures are reported in the result rather than asserted, so callers check it
 * themselves.
 */
#include "tests/tools/standin/HttpProbe.h"

#include "tests/support/EventLoop.h"

#include <QHttpMultiPart>
#include <QNetworkRequest>
#include <QTcpSocket>

namespace ornivel::test {

QByteArray HttpProbe::Result::header(const QByteArray& name) const
{
    // Names compare without regard to case, as HTTP header names do. The first match wins, and a
    // missing header gives an empty value.
    for (const auto& [key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    }
    return {};
}

HttpProbe::Result HttpProbe::get(const QString& url)
{
    return finish(m_manager.get(QNetworkRequest(QUrl(url))));
}

HttpProbe::Result HttpProbe::postForm(const QString& url, const QList<FormPart>& parts,
                                      const QList<QPair<QByteArray, QByteArray>>& headers)
{
    auto* form = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    for (const FormPart& part : parts) {
        QHttpPart http;
        QString disposition = QStringLiteral("form-data; name=\"%1\"").arg(part.name);
        if (!part.fileName.isEmpty()) disposition += QStringLiteral("; filename=\"%1\"").arg(part.fileName);
        http.setHeader(QNetworkRequest::ContentDispositionHeader, disposition);
        if (!part.contentType.isEmpty()) http.setHeader(QNetworkRequest::ContentTypeHeader, part.contentType);
        http.setBody(part.body);
        form->append(http);
    }
    QNetworkRequest request{QUrl(url)};
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    QNetworkReply* reply = m_manager.post(request, form);
    // The network manager reads the form while sending, so it must outlive this function; as a
    // child of the reply it is freed with it.
    form->setParent(reply);
    return finish(reply);
}

HttpProbe::Result HttpProbe::finish(QNetworkReply* reply)
{
    runUntil([reply] { return reply->isFinished(); }, 15000);
    Result result;
    result.error = reply->error();
    // Without an HTTP response the attribute is an invalid QVariant, which toInt() turns into 0.
    result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    result.body = reply->readAll();
    result.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
    result.headers = reply->rawHeaderPairs();
    // Deletion waits for the event loop; the result already holds its own values by then.
    reply->deleteLater();
    return result;
}

HttpProbe::Result HttpProbe::rawGet(quint16 port, const QByteArray& target)
{
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), port);
    Result result;
    if (!runUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; })) {
        result.error = QNetworkReply::ConnectionRefusedError;
        return result;
    }
    // "Connection: close" asks the server to hang up after its reply, and that hang-up is what
    // ends the wait below; no length header is read.
    socket.write("GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray response;
    runUntil([&] {
        response += socket.readAll();
        return socket.state() == QAbstractSocket::UnconnectedState;
    });
    response += socket.readAll();
    const qsizetype headerEnd = response.indexOf("\r\n\r\n");
    // "HTTP/1.1 404 Not Found" splits at the spaces and element 1 gives 404. An empty response
    // yields a single element, so status stays 0.
    const QList<QByteArray> statusLine = response.left(response.indexOf("\r\n")).split(' ');
    if (statusLine.size() >= 2) result.status = statusLine[1].toInt();
    // The 4 skips the blank line's "\r\n\r\n"; what follows is kept as received, with no transfer
    // coding undone.
    if (headerEnd >= 0) result.body = response.mid(headerEnd + 4);
    return result;
}

} // namespace ornivel::test
