#pragma once

#include "data/config/GetAllTutorialsUsecaseProtocol.h"
#include "data/config/RemoteConfigKeyReader.h"

namespace ornivel {

using GetAllTutorialsUsecase = RemoteConfigKeyReader<GetAllTutorialsUsecaseProtocol, &RemoteConfigRepositoryProtocol::getAllTutorials>;

} // namespace ornivel
