/*
 * Turns texts from settings into addresses fit to open: both functions trim, parse strictly and
 * refuse what does not qualify.
 */
#include "features/roads/onboarding/help/HelpLinks.h"

#include "platform/kit/services/LinkOpener.h"

namespace ornivel {

std::optional<QUrl> HelpLinks::webUrl(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    // The host check turns away "https:" alone and a bare word.
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) return std::nullopt;
    return url;
}

bool HelpLinks::open(const QString& text)
{
    const QUrl url(text.trimmed(), QUrl::StrictMode);
    if (!url.isValid() || !LinkOpener::isOpenable(url)) return false;
    return LinkOpener::shared()->open(url);
}

} // namespace ornivel
