#pragma once

#include "data/config/GetProcessingFailedTimeProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetProcessingFailedTime = RemoteConfigKeyReader<GetProcessingFailedTimeProtocol, &RemoteConfigRepositoryProtocol::getProcessingFailedTime>;

} // namespace ornivel
