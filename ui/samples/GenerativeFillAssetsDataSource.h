#pragma once

#include "data/config/GenerativeFillSampleAssetsProtocol.h"
#include "ui/samples/AssetsDataSource.h"

#include <memory>

namespace ornivel {

// The generative-fill samples: remote configuration "generative_fill_sample_assets", or the copy
// kept on the device when that does not decode.
class GenerativeFillAssetsDataSource : public AssetsDataSource {
public:
    // The reader of the shared home state when none is given.
    explicit GenerativeFillAssetsDataSource(std::shared_ptr<GenerativeFillSampleAssetsProtocol> reader = nullptr);
    QList<AssetType> assets() const override;

private:
    std::shared_ptr<GenerativeFillSampleAssetsProtocol> m_reader;
};

} // namespace ornivel
