/*
 * Keeps the given data source and tool type; assets stays empty until the opener fills it.
 */
#include "features/roads/inpainting/home/GenerativeFillHomeViewModel.h"

namespace ornivel {

GenerativeFillHomeViewModel::GenerativeFillHomeViewModel(std::shared_ptr<AssetsDataSource> assetDataSource, PaintingType type)
    : assetDataSource(std::move(assetDataSource)), type(type)
{
}

} // namespace ornivel
