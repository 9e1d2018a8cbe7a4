#pragma once

#include "data/config/GetTTIModelsProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetTTIModels = RemoteConfigKeyReader<GetTTIModelsProtocol, &RemoteConfigRepositoryProtocol::getTTIModels>;

} // namespace ornivel
