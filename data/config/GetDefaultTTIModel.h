#pragma once

#include "data/config/GetDefaultTTIModelProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetDefaultTTIModel = RemoteConfigKeyReader<GetDefaultTTIModelProtocol, &RemoteConfigRepositoryProtocol::getDefaultTTIModel>;

} // namespace ornivel
