#pragma once

#include "data/config/GenerativeFillSampleAssetsProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetGenerativeFillSampleAssets = RemoteConfigKeyReader<GenerativeFillSampleAssetsProtocol, &RemoteConfigRepositoryProtocol::getGenerativeFillSampleAssets>;

} // namespace ornivel
