/*
 * Requests the access token through the shared online-assets repository. Nothing is cached here,
 * so each execute() makes a new call to the repository.
 */
#pragma once

#include "data/api/GetDevianArtTokenProtocol.h"
#include "data/api/OnlineAssetsRepositoryProtocol.h"

#include <memory>

namespace ornivel {

class GetDevianArtToken : public GetDevianArtTokenProtocol {
public:
    explicit GetDevianArtToken(std::shared_ptr<OnlineAssetsRepositoryProtocol> onlineAssetRepo)
        : onlineAssetRepo(std::move(onlineAssetRepo))
    {
    }

    void execute(DevianArtTokenCompletion completion) override { onlineAssetRepo->requestDevianArtToken(std::move(completion)); }

    // Held jointly with other owners; must not be null.
    const std::shared_ptr<OnlineAssetsRepositoryProtocol> onlineAssetRepo;
};

} // namespace ornivel
