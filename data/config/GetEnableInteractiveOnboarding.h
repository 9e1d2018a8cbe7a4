#pragma once

#include "data/config/GetEnableInteractiveOnboardingProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetEnableInteractiveOnboarding = RemoteConfigKeyReader<GetEnableInteractiveOnboardingProtocol, &RemoteConfigRepositoryProtocol::getEnableInteractiveOnboarding>;

} // namespace ornivel
