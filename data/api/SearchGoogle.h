/*
 * Forwards a web image query to the shared repository; it holds no state besides that pointer, so
 * successive searches don't affect each other here.
 */
#pragma once

#include "data/api/SearchGoogleProtocol.h"
#include "data/api/OnlineAssetsRepositoryProtocol.h"

#include <memory>

namespace ornivel {

class SearchGoogle : public SearchGoogleProtocol {
public:
    explicit SearchGoogle(std::shared_ptr<OnlineAssetsRepositoryProtocol> onlineAssetRepo)
        : onlineAssetRepo(std::move(onlineAssetRepo))
    {
    }

    void execute(const QString& query, GoogleCompletion completion) override { onlineAssetRepo->searchGoogle(query, std::move(completion)); }

    // Being const, it can't be repointed after construction, which also rules out assigning these
    // objects.
    const std::shared_ptr<OnlineAssetsRepositoryProtocol> onlineAssetRepo;
};

} // namespace ornivel
