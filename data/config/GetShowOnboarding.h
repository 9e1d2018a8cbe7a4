#pragma once

#include "data/config/GetShowOnboardingProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetShowOnboarding = RemoteConfigKeyReader<GetShowOnboardingProtocol, &RemoteConfigRepositoryProtocol::getShowOnboarding>;

} // namespace ornivel
