#pragma once

#include "data/config/GetTapsRequiredToShowBulkSavingOnboardingProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetTapsRequiredToShowBulkSavingOnboarding = RemoteConfigKeyReader<GetTapsRequiredToShowBulkSavingOnboardingProtocol, &RemoteConfigRepositoryProtocol::getTapsRequiredToShowVariateOnboarding>;

} // namespace ornivel
