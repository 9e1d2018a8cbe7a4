/*
 * Answers a request for the starting keywords by asking the shared repository and returning its
 * list directly, so the caller needs no completion.
 */
#pragma once

#include "data/api/PopulateDefaultSearchKeywordsProtocol.h"
#include "data/api/OnlineAssetsRepositoryProtocol.h"

#include <memory>

namespace ornivel {

class PopulateDefaultSearchKeywords : public PopulateDefaultSearchKeywordsProtocol {
public:
    explicit PopulateDefaultSearchKeywords(std::shared_ptr<OnlineAssetsRepositoryProtocol> onlineAssetRepo)
        : onlineAssetRepo(std::move(onlineAssetRepo))
    {
    }

    QStringList execute() override { return onlineAssetRepo->populateDefaultSearchKeywords(); }

    // Must not be null, since execute() dereferences it without a check.
    const std::shared_ptr<OnlineAssetsRepositoryProtocol> onlineAssetRepo;
};

} // namespace ornivel
