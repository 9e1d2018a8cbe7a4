#pragma once

#include "data/records/SampleAsset.h"

#include <QList>

#include <optional>

namespace ornivel {

// Remote configuration "outpaint_sample_assets" as the samples of outpaint; none while there is no
// configuration or the value does not decode. Read synchronously, anew on every call; never fails.
class OutpaintSampleAssetsProtocol {
public:
    virtual ~OutpaintSampleAssetsProtocol() = default;
    virtual std::optional<QList<SampleAsset>> execute() const = 0;
};

} // namespace ornivel
