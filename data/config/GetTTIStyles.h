#pragma once

#include "data/config/GetTTIStylesProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetTTIStyles = RemoteConfigKeyReader<GetTTIStylesProtocol, &RemoteConfigRepositoryProtocol::getTTIStyles>;

} // namespace ornivel
