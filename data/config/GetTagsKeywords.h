#pragma once

#include "data/config/GetTagsKeywordsProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetTagsKeywords = RemoteConfigKeyReader<GetTagsKeywordsProtocol, &RemoteConfigRepositoryProtocol::getTagsKeywords>;

} // namespace ornivel
