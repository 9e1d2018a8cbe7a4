#pragma once

#include "data/config/GetEnableTextualOnboardingProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetEnableTextualOnboarding = RemoteConfigKeyReader<GetEnableTextualOnboardingProtocol, &RemoteConfigRepositoryProtocol::getEnableTextualOnboarding>;

} // namespace ornivel
