#pragma once

#include "data/config/GetPhotoSourceSearchTagsProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetPhotoSourceSearchTags = RemoteConfigKeyReader<GetPhotoSourceSearchTagsProtocol, &RemoteConfigRepositoryProtocol::getPhotoSourceSearchTags>;

} // namespace ornivel
