#pragma once

#include "data/config/GetBatchUpscaleMaxCountProtocol.h"
#include "data/config/RemoteConfigRepositoryProtocol.h"

#include <memory>

namespace ornivel {

// The batch picker has no limit, and no key asks for one.
class GetBatchUpscaleMaxCount : public GetBatchUpscaleMaxCountProtocol {
public:
    explicit GetBatchUpscaleMaxCount(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo) : remoteRepo(std::move(remoteRepo)) {}

    qint64 execute() const override { return 0; }

    const std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo;
};

} // namespace ornivel
