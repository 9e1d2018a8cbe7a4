#pragma once

#include "data/config/RemoteConfigRepositoryProtocol.h"
#include "data/config/SaveTTIStylesLocallyProtocol.h"

#include <memory>

namespace ornivel {

// Writes through the catalogue cache of the database; the repository is only held.
class SaveTTIStylesLocally : public SaveTTIStylesLocallyProtocol {
public:
    explicit SaveTTIStylesLocally(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo);

    bool execute(const QList<Style>& styles) const override;

    const std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo;
};

} // namespace ornivel
