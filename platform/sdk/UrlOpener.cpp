#include "platform/sdk/UrlOpener.h"

#include "platform/core/Diagnostics.h"
#include "platform/kit/services/LinkOpener.h"

#include <QMutex>

namespace ornivel {

namespace {

QMutex& handlerMutex()
{
    static QMutex mutex;
    return mutex;
}

UrlOpener::Handler& currentHandler()
{
    static UrlOpener::Handler handler;
    return handler;
}

} // namespace

bool UrlOpener::open(const QUrl& url)
{
    // Addresses reach here from settings and the SDKs' own pages: only web and mail links leave
    // the app, never a file, a script or another program's scheme.
    const QString scheme = url.scheme().toLower();
    const bool web = (scheme == u"http" || scheme == u"https") && !url.host().isEmpty();
    if (!url.isValid() || !(web || scheme == u"mailto")) {
        Diagnostics::log(QStringLiteral("UrlOpener::open"), QStringLiteral("refused to open an address of scheme \"%1\"").arg(scheme));
        return false;
    }
    Handler handler;
    {
        QMutexLocker lock(&handlerMutex());
        handler = currentHandler();
    }
    if (handler) return handler(url);
    // The app's one opener: it tells the user when the desktop cannot open the address.
    return LinkOpener::shared()->open(url);
}

UrlOpener::Handler UrlOpener::setHandler(Handler handler)
{
    QMutexLocker lock(&handlerMutex());
    std::swap(currentHandler(), handler);
    return handler;
}

} // namespace ornivel
