#include "platform/sdk/UrlOpener.h"

#include <QDesktopServices>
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
    Handler handler;
    {
        QMutexLocker lock(&handlerMutex());
        handler = currentHandler();
    }
    if (handler) return handler(url);
    return QDesktopServices::openUrl(url);
}

UrlOpener::Handler UrlOpener::setHandler(Handler handler)
{
    QMutexLocker lock(&handlerMutex());
    std::swap(currentHandler(), handler);
    return handler;
}

} // namespace ornivel
