/*
 * Passes an address to the desktop once canOpen() accepts it and no test run is on; each refusal
 * is logged and returns false.
 */
#include "platform/kit/DesktopLinkOpener.h"

#include "platform/core/Diagnostics.h"

#include <QDesktopServices>

namespace ornivel {

bool DesktopLinkOpener::open(const QUrl& url)
{
    if (!canOpen(url)) {
        Diagnostics::log(QStringLiteral("open(_:)"), QStringLiteral("refused an address that is not http, https or mailto"));
        return false;
    }
    // The variable counts as set whatever its value.
    if (qEnvironmentVariableIsSet("ORNIVEL_TESTING")) {
        Diagnostics::log(QStringLiteral("open(_:)"), QStringLiteral("not opened during tests"));
        return false;
    }
    return QDesktopServices::openUrl(url);
}

} // namespace ornivel
