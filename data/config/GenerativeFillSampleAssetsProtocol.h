#pragma once

#include "data/records/SampleAsset.h"

#include <QList>

namespace ornivel {

// Remote configuration "generative_fill_sample_assets" as the samples of generative fill; the copy
// cached on the device while there is no configuration or the value does not decode. Read
// synchronously, anew on every call; never fails.
class GenerativeFillSampleAssetsProtocol {
public:
    virtual ~GenerativeFillSampleAssetsProtocol() = default;
    virtual QList<SampleAsset> execute() const = 0;
};

} // namespace ornivel
