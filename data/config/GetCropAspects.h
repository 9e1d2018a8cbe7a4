#pragma once

#include "data/config/GetCropAspectsProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetCropAspects = RemoteConfigKeyReader<GetCropAspectsProtocol, &RemoteConfigRepositoryProtocol::getCropAspects>;

} // namespace ornivel
