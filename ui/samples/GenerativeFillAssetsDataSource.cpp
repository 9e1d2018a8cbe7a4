/*
 * Reads the samples through the given reader, or the shared home's when that is null, and passes
 * them to sections; with neither, the list is empty.
 */
#include "ui/samples/GenerativeFillAssetsDataSource.h"

#include "ui/home/HomeViewModel.h"

namespace ornivel {

GenerativeFillAssetsDataSource::GenerativeFillAssetsDataSource(std::shared_ptr<GenerativeFillSampleAssetsProtocol> reader)
    : m_reader(reader ? std::move(reader) : HomeViewModel::shared().remoteConfigUseCases.getGenerativeFillSampleAssets)
{
}

QList<AssetType> GenerativeFillAssetsDataSource::assets() const
{
    return sections(m_reader ? m_reader->execute() : QList<SampleAsset>());
}

} // namespace ornivel
