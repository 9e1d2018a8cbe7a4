#pragma once

#include "data/config/GetDemoPromptsProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetDemoPrompts = RemoteConfigKeyReader<GetDemoPromptsProtocol, &RemoteConfigRepositoryProtocol::getDemoPrompts>;

} // namespace ornivel
