/*
 * Forwards a tag search to the shared repository, handing over the offset, tag and access token as
 * given, without checking them.
 */
#pragma once

#include "data/api/SearchDevianArtProtocol.h"
#include "data/api/OnlineAssetsRepositoryProtocol.h"

#include <memory>

namespace ornivel {

class SearchDevianArt : public SearchDevianArtProtocol {
public:
    explicit SearchDevianArt(std::shared_ptr<OnlineAssetsRepositoryProtocol> onlineAssetRepo)
        : onlineAssetRepo(std::move(onlineAssetRepo))
    {
    }

    // The completion is taken by value and moved on, so this object keeps nothing of the call.
    void execute(qint64 offset, const QString& tag, const QString& accessToken, DevianArtBrowseCompletion completion) override { onlineAssetRepo->searchDevianArt(offset, tag, accessToken, std::move(completion)); }

    const std::shared_ptr<OnlineAssetsRepositoryProtocol> onlineAssetRepo;
};

} // namespace ornivel
