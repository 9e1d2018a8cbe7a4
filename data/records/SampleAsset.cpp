/*
 * Converts a sample picture's id and its paths to and from a JSON object, with matching keys in
 * both methods.
 */
#include "data/records/SampleAsset.h"

#include "platform/core/Json.h"

namespace ornivel {

Result<SampleAsset, json::Error> SampleAsset::fromJson(const json::Value& value)
{
    json::Reader r(value);
    SampleAsset record;
    r.optional("asset_id", record.assetId);
    // The key says "dotted_thumb" while the member is assetThumb; searching for one name will not
    // find the other.
    r.optional("dotted_thumb", record.assetThumb);
    r.optional("asset_original", record.assetOriginal);
    r.optional("asset_video", record.assetVideo);
    return r.result(std::move(record));
}

json::Value SampleAsset::toJson() const
{
    return json::Writer()
        .setIfPresent("asset_id", assetId)
        .setIfPresent("dotted_thumb", assetThumb)
        .setIfPresent("asset_original", assetOriginal)
        .setIfPresent("asset_video", assetVideo)
        .object();
}

} // namespace ornivel
