/*
 * Starts the configuration fetch by handing both of the caller's completions to the shared
 * repository; no result is returned from the call itself.
 */
#pragma once

#include "data/config/FetchRemoteConfigProtocol.h"

#include <memory>

namespace ornivel {

// The launch fetch, passed on to the repository unchanged.
class FetchRemoteConfig : public FetchRemoteConfigProtocol {
public:
    explicit FetchRemoteConfig(std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo) : remoteRepo(std::move(remoteRepo)) {}

    void execute(RemoteConfigRepositoryProtocol::FetchCompletion fetchCompletion,
                 RemoteConfigRepositoryProtocol::ActivationCompletion activationCompletion) const override
    {
        remoteRepo->fetchRemoteConfig(std::move(fetchCompletion), std::move(activationCompletion));
    }

    // The const fixes the pointer, not the repository, so the const execute() can still start a
    // fetch on it.
    const std::shared_ptr<RemoteConfigRepositoryProtocol> remoteRepo;
};

} // namespace ornivel
