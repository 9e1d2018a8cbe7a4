/*
 * Looks up remix modes in a list read afresh on each call. Without a reader or a result the list
 * is empty, and both lookups return none.
 */
#include "features/roads/remix/modes/ModeCatalogue.h"

#include "features/blocks/pickers/ModelStyleThumbnail.h"
#include "platform/settings/Settings.h"
#include "ui/home/HomeViewModel.h"

namespace ornivel {

QList<Mode> ModeCatalogue::modes()
{
    const auto& reader = HomeViewModel::shared().remoteConfigUseCases.getModes;
    return reader ? reader->execute().value_or(QList<Mode>()) : QList<Mode>();
}

std::optional<Mode> ModeCatalogue::at(qsizetype row)
{
    // One copy serves both the range check and the access.
    const QList<Mode> list = modes();
    if (row < 0 || row >= list.size()) return std::nullopt;
    return list[row];
}

// The first match wins; a mode without parameter is never found, not even by an empty string.
std::optional<Mode> ModeCatalogue::withParameter(const QString& parameter)
{
    for (const Mode& mode : modes())
        if (mode.parameter && *mode.parameter == parameter) return mode;
    return std::nullopt;
}

QUrl ModeCatalogue::pictureAddress(const std::optional<QString>& path)
{
    return ModelStyleThumbnail::address(Settings::shared().assetHost, path.value_or(QString()));
}

} // namespace ornivel
