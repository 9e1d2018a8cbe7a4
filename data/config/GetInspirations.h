#pragma once

#include "data/config/GetInspirationsProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetInspirations = RemoteConfigKeyReader<GetInspirationsProtocol, &RemoteConfigRepositoryProtocol::getInspirations>;

} // namespace ornivel
