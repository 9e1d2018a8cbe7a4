/*
 * Shuffles a sample list and splits it into upload tile, video card and picture grid; an empty
 * list still gives all three sections, the last two without samples.
 */
#include "ui/samples/AssetsDataSource.h"

#include <QRandomGenerator>

#include <algorithm>

namespace ornivel {

QList<AssetType> AssetsDataSource::sections(QList<SampleAsset> samples)
{
    std::shuffle(samples.begin(), samples.end(), *QRandomGenerator::global());
    if (samples.isEmpty()) return {AssetType::uploadImage(), AssetType::video({}), AssetType::image({})};
    const SampleAsset first = samples.takeFirst();
    return {AssetType::uploadImage(), AssetType::video({first}), AssetType::image(samples)};
}

} // namespace ornivel
