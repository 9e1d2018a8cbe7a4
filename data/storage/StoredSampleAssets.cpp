/*
 * Keeps the remote catalogue's sample assets in the local database and gives them back as the
 * app's records. Both directions copy the four fields unchanged, absent values included, while
 * CatalogueCache does the database work for replaceAll() and loadAll().
 */
#include "data/storage/StoredSampleAssets.h"

#include "data/storage/CatalogueCache.h"

namespace ornivel {

StoredSampleAssets::StoredSampleAssets(const SampleAsset& asset)
    : asset_id(asset.assetId), asset_thumb(asset.assetThumb), asset_original(asset.assetOriginal), asset_video(asset.assetVideo)
{
}

SampleAsset StoredSampleAssets::toSampleAsset() const
{
    return SampleAsset{asset_id, asset_thumb, asset_original, asset_video};
}

bool StoredSampleAssets::replaceAll(const QList<SampleAsset>& assets)
{
    return CatalogueCache::replaceAll<StoredSampleAssets>(assets, QStringLiteral("StoredSampleAssets.replaceAll(with:)"));
}

QList<SampleAsset> StoredSampleAssets::loadAll()
{
    // The stored type is not spelled out as in replaceAll(); it follows from the member pointer,
    // which also does the conversion of each row.
    return CatalogueCache::loadAll(&StoredSampleAssets::toSampleAsset, QStringLiteral("StoredSampleAssets.loadAll()"));
}

const ObjectMapping<StoredSampleAssets>& StoredSampleAssets::mapping()
{
    using S = StoredSampleAssets;
    // No primary key is declared, and asset_id may be absent.
    static const auto mapping = ObjectMapping<S>(QStringLiteral("StoredSampleAssets"))
                                    .property(QStringLiteral("asset_id"), &S::asset_id)
                                    .property(QStringLiteral("asset_thumb"), &S::asset_thumb)
                                    .property(QStringLiteral("asset_original"), &S::asset_original)
                                    .property(QStringLiteral("asset_video"), &S::asset_video);
    return mapping;
}

} // namespace ornivel
