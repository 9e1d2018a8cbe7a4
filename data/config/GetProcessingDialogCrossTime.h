#pragma once

#include "data/config/GetProcessingDialogCrossTimeProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetProcessingDialogCrossTime = RemoteConfigKeyReader<GetProcessingDialogCrossTimeProtocol, &RemoteConfigRepositoryProtocol::getProcessingDialogCrossTime>;

} // namespace ornivel
