#pragma once

#include "data/config/RemoteConfigRepositoryProtocol.h"
#include "data/config/SaveInspirationsLocallyProtocol.h"

#include <memory>

namespace ornivel {

// Writes through the catalogue cache of the database; the repository is only held.
class SaveInspirationsLocally : public SaveInspirationsLocallyProtocol {
public:
    explicit SaveInspirationsLocally(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo);

    bool execute(const QList<Inspiration>& inspirations) const override;

    const std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo;
};

} // namespace ornivel
