#include "platform/http/HttpAccessManager.h"

#include "platform/http/OneShotBody.h"

#include <QBuffer>
#include <QNetworkReply>

namespace ornivel {

QNetworkReply* HttpAccessManager::createRequest(Operation operation, const QNetworkRequest& request,
                                                QIODevice* outgoingData)
{
    if (!request.attribute(sendOnceAttribute).toBool())
        return QNetworkAccessManager::createRequest(operation, request, outgoingData);

    QNetworkRequest once(request);
    once.setAttribute(sendOnceAttribute, QVariant());
    QBuffer* empty = nullptr;
    if (!outgoingData) {
        empty = new QBuffer;
        empty->open(QIODevice::ReadOnly);
        outgoingData = empty;
    }
    // A sequential body is streamed as it is when its length is known, never buffered (which
    // would make it rewindable again).
    once.setHeader(QNetworkRequest::ContentLengthHeader, outgoingData->size() - outgoingData->pos());
    once.setAttribute(QNetworkRequest::DoNotBufferUploadDataAttribute, true);
    auto* body = new OneShotBody(outgoingData);
    QNetworkReply* reply = QNetworkAccessManager::createRequest(operation, once, body);
    body->setParent(reply);
    if (empty) empty->setParent(body);
    return reply;
}

} // namespace ornivel
