/*
 * Carries out a picture download by one call to the shared online-assets repository, which
 * receives the caller's completion.
 */
#pragma once

#include "data/api/DownloadOnlineAssetProtocol.h"
#include "data/api/OnlineAssetsRepositoryProtocol.h"

#include <memory>

namespace ornivel {

class DownloadOnlineAsset : public DownloadOnlineAssetProtocol {
public:
    explicit DownloadOnlineAsset(std::shared_ptr<OnlineAssetsRepositoryProtocol> onlineAssetRepo)
        : onlineAssetRepo(std::move(onlineAssetRepo))
    {
    }

    void execute(const QString& urlString, OnlineImageCompletion completion) override { onlineAssetRepo->downloadImage(urlString, std::move(completion)); }

    // Must not be null, since execute() calls through it; shared ownership keeps it alive as long
    // as this object.
    const std::shared_ptr<OnlineAssetsRepositoryProtocol> onlineAssetRepo;
};

} // namespace ornivel
