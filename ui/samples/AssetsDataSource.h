#pragma once

#include "ui/samples/AssetType.h"

#include <QList>

namespace ornivel {

// Where a sample-assets home gets its sections. Each read of assets reads the samples anew and
// shuffles them again.
class AssetsDataSource {
public:
    virtual ~AssetsDataSource() = default;
    virtual QList<AssetType> assets() const = 0;

    // The three sections of a sample list, shuffled in place (uniformly): the upload tile, the
    // video card with the first sample, and the grid with the rest, in their shuffled order.
    static QList<AssetType> sections(QList<SampleAsset> samples);
};

} // namespace ornivel
