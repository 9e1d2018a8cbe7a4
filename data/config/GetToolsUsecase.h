#pragma once

#include "data/config/OutputUsecase.h"
#include "data/config/RemoteConfigRepositoryProtocol.h"

#include <memory>

namespace ornivel {

// Remote configuration "all_features_main_GIFs_thumbs" as the tools catalogue; none while there is
// no configuration or the value does not decode. Read anew on every call; never fails.
class GetToolsUsecase : public OutputUsecase<std::optional<QList<Tool>>> {
public:
    explicit GetToolsUsecase(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteConfigRepository)
        : remoteConfigRepository(std::move(remoteConfigRepository))
    {
    }

    std::optional<QList<Tool>> execute() const override { return remoteConfigRepository->getTools(); }

    const std::shared_ptr<RemoteConfigRepositoryProtocol> remoteConfigRepository;
};

} // namespace ornivel
