#pragma once

#include "platform/http/HttpRequestAdapter.h"

#include <QString>
#include <QUrl>

namespace ornivel {

// Adds the service token as the "Bearer" header to requests under the generation prefix (the
// generation base URL followed by "/ornivel"), and to no other request. The request must match
// the prefix's scheme, host and port, and its path must be the prefix path or lie below it; a
// URL that merely contains the prefix text somewhere does not qualify.
class GenerationTokenAdapter : public HttpRequestAdapter {
public:
    static constexpr const char* headerName = "Bearer";

    GenerationTokenAdapter(const QString& generationApiBaseURL, QString token);

    Outcome<HttpError> adapt(QNetworkRequest& request) const override;

    bool isUnderPrefix(const QUrl& url) const;

private:
    QUrl m_prefix;
    QString m_token;
};

} // namespace ornivel
