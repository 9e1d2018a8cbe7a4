#pragma once

#include "data/config/GetDefaultImageRemixModeProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetDefaultImageRemixMode = RemoteConfigKeyReader<GetDefaultImageRemixModeProtocol, &RemoteConfigRepositoryProtocol::getDefaultImageRemixMode>;

} // namespace ornivel
