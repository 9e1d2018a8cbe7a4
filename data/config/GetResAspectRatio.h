#pragma once

#include "data/config/GetResAspectRatioProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetResAspectRatio = RemoteConfigKeyReader<GetResAspectRatioProtocol, &RemoteConfigRepositoryProtocol::getResAspectRatio>;

} // namespace ornivel
