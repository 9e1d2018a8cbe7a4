#pragma once

#include "data/config/GetIRModelsProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetIRModels = RemoteConfigKeyReader<GetIRModelsProtocol, &RemoteConfigRepositoryProtocol::getIRModels>;

} // namespace ornivel
