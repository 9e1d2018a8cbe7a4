#pragma once

#include "data/config/OutputUsecase.h"
#include "data/config/RemoteConfigRepositoryProtocol.h"

#include <memory>

namespace ornivel {

// Remote configuration "communities_on_homescreen" as the community cards of the home screen;
// none while there is no configuration or the value does not decode. Read anew on every call;
// never fails.
class GetCommunitiesUsecase : public OutputUsecase<std::optional<QList<Community>>> {
public:
    explicit GetCommunitiesUsecase(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteConfigRepository)
        : remoteConfigRepository(std::move(remoteConfigRepository))
    {
    }

    std::optional<QList<Community>> execute() const override { return remoteConfigRepository->getCommunities(); }

    const std::shared_ptr<RemoteConfigRepositoryProtocol> remoteConfigRepository;
};

} // namespace ornivel
