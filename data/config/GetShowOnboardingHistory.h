#pragma once

#include "data/config/GetShowOnboardingHistoryProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetShowOnboardingHistory = RemoteConfigKeyReader<GetShowOnboardingHistoryProtocol, &RemoteConfigRepositoryProtocol::getShowOnboardingHistory>;

} // namespace ornivel
