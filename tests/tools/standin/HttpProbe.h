#pragma once

#include <QByteArray>
#include <QList>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QString>

namespace ornivel::test {

// A client of the stand-in over real loopback HTTP through Qt's network stack; every call runs
// the event loop until the reply is complete.
class HttpProbe {
public:
    struct FormPart {
        FormPart(QString n, QByteArray b, QString file = {}, QString type = {})
            : name(std::move(n)), body(std::move(b)), fileName(std::move(file)), contentType(std::move(type))
        {
        }
        QString name;
        QByteArray body;
        QString fileName;  // empty for a text field
        QString contentType;
    };
    struct Result {
        QNetworkReply::NetworkError error = QNetworkReply::NoError;
        int status = 0;  // 0 when no HTTP reply arrived
        QByteArray body;
        QByteArray contentType;
        QList<QNetworkReply::RawHeaderPair> headers;
        QByteArray header(const QByteArray& name) const;
    };

    Result get(const QString& url);
    Result postForm(const QString& url, const QList<FormPart>& parts, const QList<QPair<QByteArray, QByteArray>>& headers = {});

    // Sends the request target exactly as given, bypassing any normalisation by a client library.
    static Result rawGet(quint16 port, const QByteArray& target);

private:
    Result finish(QNetworkReply* reply);
    QNetworkAccessManager m_manager;
};

} // namespace ornivel::test
