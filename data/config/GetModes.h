#pragma once

#include "data/config/GetModesProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetModes = RemoteConfigKeyReader<GetModesProtocol, &RemoteConfigRepositoryProtocol::getModes>;

} // namespace ornivel
