/*
 * Swaps the stored sample assets for the given list through StoredSampleAssets, returning its
 * success flag unchanged to the caller.
 */
#include "data/config/SaveSampleAssetsLocally.h"

#include "data/storage/StoredSampleAssets.h"

namespace ornivel {

SaveSampleAssetsLocally::SaveSampleAssetsLocally(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo) : remoteRepo(std::move(remoteRepo)) {}

bool SaveSampleAssetsLocally::execute(const QList<SampleAsset>& assets) const
{
    return StoredSampleAssets::replaceAll(assets);
}

} // namespace ornivel
