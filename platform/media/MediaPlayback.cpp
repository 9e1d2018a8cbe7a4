/*
 * Makes players in two layers: the loaded module's factory supplies the inner one, and
 * FetchingMediaPlayback wraps it with the caller's fetch options.
 */
#include "platform/media/MediaPlayback.h"

#include "platform/core/Diagnostics.h"
#include "platform/core/ModuleLibrary.h"
#include "platform/media/FetchingMediaPlayback.h"
#include "platform/media/MediaFetchOptions.h"

namespace ornivel {

std::unique_ptr<MediaPlayback> MediaPlayback::make()
{
    return make(MediaFetchOptions{});
}

std::unique_ptr<MediaPlayback> MediaPlayback::make(const MediaFetchOptions& options)
{
    // Resolved once, on the first call, and kept even when null: after a failure, later calls
    // return null without trying or logging again.
    static const Factory factory = [] {
        QString error;
        const auto found = reinterpret_cast<Factory>(ModuleLibrary::resolve(
            QString::fromLatin1(moduleName), factorySymbol, {QStringLiteral(ORNIVEL_INSTALLED_MODULE_DIR)}, &error));
        if (!found) Diagnostics::log(QStringLiteral("MediaPlayback.make"), error + QStringLiteral("; videos show nothing"));
        return found;
    }();
    if (!factory) return nullptr;
    return std::make_unique<FetchingMediaPlayback>(std::unique_ptr<MediaPlayback>(factory()), options);
}

} // namespace ornivel
