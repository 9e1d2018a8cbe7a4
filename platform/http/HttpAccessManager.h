#pragma once

#include <QNetworkAccessManager>
#include <QNetworkRequest>

namespace ornivel {

// The session's access manager. A request marked with sendOnceAttribute gets its body (an
// empty one when it has none) as a OneShotBody, so Qt cannot send it a second time after a
// dropped connection; the body's size is sent as its Content-Length, as before.
class HttpAccessManager : public QNetworkAccessManager {
public:
    static constexpr QNetworkRequest::Attribute sendOnceAttribute = QNetworkRequest::Attribute(QNetworkRequest::User + 1);

    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply* createRequest(Operation operation, const QNetworkRequest& request, QIODevice* outgoingData) override;
};

} // namespace ornivel
