#include "platform/media/MediaPlayback.h"

#include "platform/core/Diagnostics.h"
#include "platform/core/ModuleLibrary.h"

namespace ornivel {

std::unique_ptr<MediaPlayback> MediaPlayback::make()
{
    static const Factory factory = [] {
        QString error;
        const auto found = reinterpret_cast<Factory>(ModuleLibrary::resolve(
            QString::fromLatin1(moduleName), factorySymbol, {QStringLiteral(ORNIVEL_INSTALLED_MODULE_DIR), QStringLiteral(ORNIVEL_MODULE_DIR)}, &error));
        if (!found) Diagnostics::log(QStringLiteral("MediaPlayback.make"), error + QStringLiteral("; videos show nothing"));
        return found;
    }();
    return std::unique_ptr<MediaPlayback>(factory ? factory() : nullptr);
}

} // namespace ornivel
