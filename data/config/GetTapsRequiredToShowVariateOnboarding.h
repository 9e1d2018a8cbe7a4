#pragma once

#include "data/config/GetTapsRequiredToShowVariateOnboardingProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetTapsRequiredToShowVariateOnboarding = RemoteConfigKeyReader<GetTapsRequiredToShowVariateOnboardingProtocol, &RemoteConfigRepositoryProtocol::getTapsRequiredToShowVariateOnboarding>;

} // namespace ornivel
