#pragma once

#include "data/config/GetDefaultHighResToggleProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetDefaultHighResToggle = RemoteConfigKeyReader<GetDefaultHighResToggleProtocol, &RemoteConfigRepositoryProtocol::getDefaultHighResToggle>;

} // namespace ornivel
