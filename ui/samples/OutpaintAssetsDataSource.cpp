/*
 * Turns the outpaint reader's optional list into sections; a missing list and a missing reader
 * both count as an empty one, which leaves the upload tile usable.
 */
#include "ui/samples/OutpaintAssetsDataSource.h"

#include "ui/home/HomeViewModel.h"

namespace ornivel {

OutpaintAssetsDataSource::OutpaintAssetsDataSource(std::shared_ptr<OutpaintSampleAssetsProtocol> reader)
    : m_reader(reader ? std::move(reader) : HomeViewModel::shared().remoteConfigUseCases.getOutpaintSampleAssets)
{
}

QList<AssetType> OutpaintAssetsDataSource::assets() const
{
    return sections(m_reader ? m_reader->execute().value_or(QList<SampleAsset>()) : QList<SampleAsset>());
}

} // namespace ornivel
