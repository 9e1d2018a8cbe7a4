#pragma once

#include "data/config/OutpaintSampleAssetsProtocol.h"
#include "ui/samples/AssetsDataSource.h"

#include <memory>

namespace ornivel {

// The outpaint samples: remote configuration "outpaint_sample_assets"; none when it does not
// decode.
class OutpaintAssetsDataSource : public AssetsDataSource {
public:
    // The reader of the shared home state when none is given.
    explicit OutpaintAssetsDataSource(std::shared_ptr<OutpaintSampleAssetsProtocol> reader = nullptr);
    QList<AssetType> assets() const override;

private:
    std::shared_ptr<OutpaintSampleAssetsProtocol> m_reader;
};

} // namespace ornivel
