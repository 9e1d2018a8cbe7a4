/*
 * Attaches the service token to requests under the generation prefix and leaves others as they
 * are. adapt checks the address before the token, so a token that cannot be sent fails only the
 * requests that would carry it. Addresses are compared part by part, not as text, so equivalent
 * spellings match.
 */
#include "data/network/GenerationTokenAdapter.h"

#include <QNetworkRequest>

#include <algorithm>

namespace ornivel {

namespace {

// Makes an implied port equal to a written one: an https URL without a port and one with :443 both
// give 443.
int effectivePort(const QUrl& url)
{
    if (url.scheme() == QLatin1String("https")) return url.port(443);
    if (url.scheme() == QLatin1String("http")) return url.port(80);
    return url.port();
}

QString normalizedPath(const QUrl& url)
{
    // Dot segments are resolved first, so "/v1/ornivel/../other" is compared as "/v1/other" and
    // does not match. Staying fully encoded keeps an escaped slash from reading as a separator.
    QString path = url.adjusted(QUrl::NormalizePathSegments).path(QUrl::FullyEncoded);
    while (path.endsWith(QLatin1Char('/'))) path.chop(1);
    return path;
}

} // namespace

GenerationTokenAdapter::GenerationTokenAdapter(const QString& generationApiBaseURL, QString token)
    : m_prefix(generationApiBaseURL + QStringLiteral("/ornivel"), QUrl::StrictMode), m_token(std::move(token))
{
}

bool GenerationTokenAdapter::isUnderPrefix(const QUrl& url) const
{
    // An unusable base URL matches nothing, so no request then gets the token.
    if (!m_prefix.isValid() || !url.isValid() || m_prefix.host().isEmpty()) return false;
    if (url.scheme() != m_prefix.scheme()) return false;
    if (url.host().compare(m_prefix.host(), Qt::CaseInsensitive) != 0) return false;
    if (effectivePort(url) != effectivePort(m_prefix)) return false;
    const QString prefixPath = normalizedPath(m_prefix);
    const QString path = normalizedPath(url);
    // The added slash keeps siblings out: under the prefix path "/v1/ornivel",
    // "/v1/ornivel/ios/upscale" matches and "/v1/ornivel2" does not.
    return path == prefixPath || path.startsWith(prefixPath + QLatin1Char('/'));
}

Outcome<HttpError> GenerationTokenAdapter::adapt(QNetworkRequest& request) const
{
    if (!isUnderPrefix(request.url())) return Outcome<HttpError>::success({});
    // A line break would end the header and start one of the token's making; such a token is
    // never sent, and the request with it fails.
    const bool sendable = std::none_of(m_token.begin(), m_token.end(), [](QChar c) { return c.category() == QChar::Other_Control; });
    if (!sendable)
        return Outcome<HttpError>::failure(
            HttpError::make(HttpError::Kind::InvalidRequest, QStringLiteral("The header %1 cannot be sent.").arg(QLatin1String(headerName))));
    request.setRawHeader(headerName, m_token.toUtf8());
    return Outcome<HttpError>::success({});
}

} // namespace ornivel
