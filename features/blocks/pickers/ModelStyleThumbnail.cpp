/*
 * Joins base and path as text, parses the result, and compares it with the parsed base piece by
 * piece, giving up with an empty QUrl at the first mismatch.
 */
#include "features/blocks/pickers/ModelStyleThumbnail.h"

namespace ornivel {

namespace {

// A missing port counts as the scheme's default, so an https base without a port matches an
// address that spells out 443.
int effectivePort(const QUrl& url)
{
    return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
}

bool isWeb(const QUrl& url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

} // namespace

QUrl ModelStyleThumbnail::address(const QString& assetBase, const QString& imagePath)
{
    const QUrl base(assetBase, QUrl::StrictMode);
    const QUrl url = QUrl(assetBase + imagePath, QUrl::StrictMode).adjusted(QUrl::NormalizePathSegments);
    if (!isWeb(base) || !isWeb(url)) return {};
    // Joining text can change more than the path: after a base with no final slash, an image path
    // starting with a dot would lengthen the host name, so the parsed parts are compared again.
    if (url.scheme() != base.scheme() || url.host().compare(base.host(), Qt::CaseInsensitive) != 0
        || effectivePort(url) != effectivePort(base) || !url.userInfo().isEmpty())
        return {};
    QString prefix = base.adjusted(QUrl::NormalizePathSegments).path();
    // The final slash makes the prefix end on a whole segment: with base path /assets,
    // /assets/x.png passes and /assets-old/x.png is refused.
    if (!prefix.endsWith(QLatin1Char('/'))) prefix += QLatin1Char('/');
    if (!url.path().startsWith(prefix)) return {};
    return url;
}

} // namespace ornivel
