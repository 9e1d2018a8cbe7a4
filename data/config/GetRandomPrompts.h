#pragma once

#include "data/config/GetRandomPromptsProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetRandomPrompts = RemoteConfigKeyReader<GetRandomPromptsProtocol, &RemoteConfigRepositoryProtocol::getRandomPrompts>;

} // namespace ornivel
