#pragma once

#include "data/config/RemoteConfigRepositoryProtocol.h"

namespace ornivel {

// Starts one fetch-and-activate cycle of remote configuration; the completions are those of
// RemoteConfigRepositoryProtocol::fetchRemoteConfig.
class FetchRemoteConfigProtocol {
public:
    virtual ~FetchRemoteConfigProtocol() = default;
    virtual void execute(RemoteConfigRepositoryProtocol::FetchCompletion fetchCompletion,
                         RemoteConfigRepositoryProtocol::ActivationCompletion activationCompletion) const = 0;
};

} // namespace ornivel
