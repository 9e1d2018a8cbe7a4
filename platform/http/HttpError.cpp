/*
 * Builds the errors of HTTP requests and words them for the user; unreachable() and reason() go by
 * networkCode, not by kind.
 */
#include "platform/http/HttpError.h"

#include <QNetworkReply>

namespace ornivel {

// networkCode stays 0, which is QNetworkReply::NoError, so unreachable() is false and reason()
// gives the message until a caller sets the code.
HttpError HttpError::make(Kind kind, QString message, int statusCode)
{
    HttpError error;
    error.kind = kind;
    error.message = std::move(message);
    error.statusCode = statusCode;
    return error;
}

HttpError HttpError::status(int statusCode)
{
    return make(Kind::Status, QStringLiteral("The server answered with status %1.").arg(statusCode), statusCode);
}

QString HttpError::description() const
{
    return message;
}

bool HttpError::unreachable() const
{
    return networkCode == QNetworkReply::HostNotFoundError || networkCode == QNetworkReply::ConnectionRefusedError;
}

QString HttpError::reason() const
{
    if (networkCode == QNetworkReply::HostNotFoundError) return QStringLiteral("its host was not found");
    if (networkCode == QNetworkReply::ConnectionRefusedError) return QStringLiteral("it refused the connection");
    return description();
}

} // namespace ornivel
