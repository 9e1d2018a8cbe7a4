/*
 * Decides which addresses may be opened and holds the shared opener, which is created on demand.
 */
#include "platform/kit/services/LinkOpener.h"

#include "platform/kit/services/DesktopLinkOpener.h"

namespace ornivel {

namespace {
std::shared_ptr<LinkOpener>& slot()
{
    static std::shared_ptr<LinkOpener> opener;
    return opener;
}
} // namespace

LinkOpener::~LinkOpener() = default;

bool LinkOpener::isOpenable(const QUrl& url)
{
    if (!url.isValid()) return false;
    const QString scheme = url.scheme().toLower();
    // A mailto address needs recipients or a query: mailto:?subject=Hi passes, a bare mailto: does
    // not, so an entirely empty draft is refused.
    if (scheme == QLatin1String("mailto")) return !url.path().isEmpty() || url.hasQuery();
    return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) && !url.host().isEmpty();
}

std::shared_ptr<LinkOpener> LinkOpener::shared()
{
    if (!slot()) slot() = std::make_shared<DesktopLinkOpener>();
    return slot();
}

void LinkOpener::setShared(std::shared_ptr<LinkOpener> opener)
{
    slot() = std::move(opener);
}

} // namespace ornivel
