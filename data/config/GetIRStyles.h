#pragma once

#include "data/config/GetIRStylesProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetIRStyles = RemoteConfigKeyReader<GetIRStylesProtocol, &RemoteConfigRepositoryProtocol::getIRStyles>;

} // namespace ornivel
