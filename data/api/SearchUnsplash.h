/*
 * Forwards a photo query and its page number to the shared repository; the caller keeps count of
 * pages, as nothing is remembered here between calls.
 */
#pragma once

#include "data/api/SearchUnsplashProtocol.h"
#include "data/api/OnlineAssetsRepositoryProtocol.h"

#include <memory>

namespace ornivel {

class SearchUnsplash : public SearchUnsplashProtocol {
public:
    explicit SearchUnsplash(std::shared_ptr<OnlineAssetsRepositoryProtocol> onlineAssetRepo)
        : onlineAssetRepo(std::move(onlineAssetRepo))
    {
    }

    // The page goes through without a range check, zero and negative numbers included.
    void execute(qint64 page, const QString& query, UnsplashCompletion completion) override { onlineAssetRepo->searchUnsplash(page, query, std::move(completion)); }

    const std::shared_ptr<OnlineAssetsRepositoryProtocol> onlineAssetRepo;
};

} // namespace ornivel
