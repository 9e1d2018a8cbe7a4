#pragma once

#include "data/config/GetDefaultIRModelProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetDefaultIRModel = RemoteConfigKeyReader<GetDefaultIRModelProtocol, &RemoteConfigRepositoryProtocol::getDefaultIRModel>;

} // namespace ornivel
