#pragma once

#include "data/config/GetTextualOnboardingFeatureProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetTextualOnboardingFeature = RemoteConfigKeyReader<GetTextualOnboardingFeatureProtocol, &RemoteConfigRepositoryProtocol::getTextualOnboardingFeatures>;

} // namespace ornivel
