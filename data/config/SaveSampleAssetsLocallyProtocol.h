#pragma once

#include "data/records/SampleAsset.h"

#include <QList>

namespace ornivel {

// Replaces the cached copy of the generative-fill sample assets with the list; false when the database
// cannot be written, the old copy then stays whole.
class SaveSampleAssetsLocallyProtocol {
public:
    virtual ~SaveSampleAssetsLocallyProtocol() = default;
    virtual bool execute(const QList<SampleAsset>& assets) const = 0;
};

} // namespace ornivel
