#pragma once

#include "data/config/GetExplicitWordsProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetExplicitWords = RemoteConfigKeyReader<GetExplicitWordsProtocol, &RemoteConfigRepositoryProtocol::getExplicitWords>;

} // namespace ornivel
