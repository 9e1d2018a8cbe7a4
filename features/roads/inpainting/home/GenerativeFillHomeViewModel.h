#pragma once

#include "features/roads/inpainting/home/PaintingType.h"
#include "ui/samples/AssetsDataSource.h"

#include <QList>

#include <memory>

namespace ornivel {

// The home's sections, read once from the data source by the opener, and the tool it serves.
class GenerativeFillHomeViewModel {
public:
    GenerativeFillHomeViewModel(std::shared_ptr<AssetsDataSource> assetDataSource, PaintingType type);

    std::shared_ptr<AssetsDataSource> assetDataSource;
    QList<AssetType> assets;
    PaintingType type;
};

} // namespace ornivel
