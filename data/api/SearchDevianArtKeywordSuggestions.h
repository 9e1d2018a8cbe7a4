/*
 * Forwards what the user has typed, with the access token, to the shared repository's suggestion
 * search; an empty query is passed on like any other.
 */
#pragma once

#include "data/api/SearchDevianArtKeywordSuggestionsProtocol.h"
#include "data/api/OnlineAssetsRepositoryProtocol.h"

#include <memory>

namespace ornivel {

class SearchDevianArtKeywordSuggestions : public SearchDevianArtKeywordSuggestionsProtocol {
public:
    explicit SearchDevianArtKeywordSuggestions(std::shared_ptr<OnlineAssetsRepositoryProtocol> onlineAssetRepo)
        : onlineAssetRepo(std::move(onlineAssetRepo))
    {
    }

    void execute(const QString& query, const QString& accessToken, DevianArtSuggestionsCompletion completion) override { onlineAssetRepo->searchDevianArtKeywordSuggestions(query, accessToken, std::move(completion)); }

    // Shared ownership keeps the repository alive as long as this object; it must not be null when
    // execute() runs.
    const std::shared_ptr<OnlineAssetsRepositoryProtocol> onlineAssetRepo;
};

} // namespace ornivel
