#pragma once

#include "data/config/GetDefaultImageRemixModePromptProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetDefaultImageRemixModePrompt = RemoteConfigKeyReader<GetDefaultImageRemixModePromptProtocol, &RemoteConfigRepositoryProtocol::getDefaultImageRemixModePrompt>;

} // namespace ornivel
