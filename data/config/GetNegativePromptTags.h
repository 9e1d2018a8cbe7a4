#pragma once

#include "data/config/GetNegativePromptTagsProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetNegativePromptTags = RemoteConfigKeyReader<GetNegativePromptTagsProtocol, &RemoteConfigRepositoryProtocol::getNegativePromptTags>;

} // namespace ornivel
