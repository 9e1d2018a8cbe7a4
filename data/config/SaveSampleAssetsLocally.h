#pragma once

#include "data/config/RemoteConfigRepositoryProtocol.h"
#include "data/config/SaveSampleAssetsLocallyProtocol.h"

#include <memory>

namespace ornivel {

// Writes through the catalogue cache of the database; the repository is only held.
class SaveSampleAssetsLocally : public SaveSampleAssetsLocallyProtocol {
public:
    explicit SaveSampleAssetsLocally(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo);

    bool execute(const QList<SampleAsset>& assets) const override;

    const std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo;
};

} // namespace ornivel
