/*
 * Looks up the style or model of a remix job by identifier in the catalogues of the current remote
 * configuration.
 */
#include "features/roads/remix/RemixCatalogue.h"

#include "data/api/CatalogueLookup.h"
#include "data/config/RemoteConfigReaders.h"

namespace ornivel {

std::optional<Style> RemixCatalogue::style(std::optional<qint64> styleIdentifierId)
{
    return CatalogueLookup::style(RemoteConfigReaders::current().irStyles(), styleIdentifierId);
}

std::optional<Model> RemixCatalogue::model(std::optional<qint64> modelIdentifier)
{
    // The first match in catalogue order wins when identifiers repeat; an empty catalogue gives
    // nullopt.
    for (const Model& model : RemoteConfigReaders::current().irModels())
        if (model.id == modelIdentifier) return model;
    return std::nullopt;
}

} // namespace ornivel
