/*
 * Checks that a text is a web address and hands it on only then; open() leaves the whole decision
 * to webUrl().
 */
#include "app/links/ExternalLink.h"

#include "platform/kit/services/LinkOpener.h"

namespace ornivel {

std::optional<QUrl> ExternalLink::webUrl(const QString& text)
{
    // Strict mode refuses a malformed address, where the default mode would try to repair it.
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
    if (url.host().isEmpty()) return std::nullopt;
    return url;
}

bool ExternalLink::open(const QString& text)
{
    const std::optional<QUrl> url = webUrl(text);
    if (!url) return false;
    return LinkOpener::shared()->open(*url);
}

} // namespace ornivel
