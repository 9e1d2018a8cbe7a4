#pragma once

#include "data/config/OutpaintSampleAssetsProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetOutpaintSampleAssets = RemoteConfigKeyReader<OutpaintSampleAssetsProtocol, &RemoteConfigRepositoryProtocol::getOutpaintSampleAssets>;

} // namespace ornivel
