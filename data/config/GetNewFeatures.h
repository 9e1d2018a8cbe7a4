#pragma once

#include "data/config/GetNewFeaturesProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetNewFeatures = RemoteConfigKeyReader<GetNewFeaturesProtocol, &RemoteConfigRepositoryProtocol::getNewFeatures>;

} // namespace ornivel
