#pragma once

#include "data/api/SearchUnsplashProtocol.h"
#include "features/roads/sources/web/WebSourceViewModel.h"

namespace ornivel {

// The stock-photo source: pages of a search, merged as they arrive, bounded by total_pages.
class UnsplashSourceViewModel : public WebSourceViewModel {
public:
    UnsplashSourceViewModel(std::shared_ptr<SearchUnsplashProtocol> searchUnsplashAsset,
                            std::shared_ptr<PopulateDefaultSearchKeywordsProtocol> populateDefaultTags);

    Published<std::optional<UnsplashResponse>> UnsplashAsset;
    const std::shared_ptr<SearchUnsplashProtocol> searchUnsplashAsset;

    // Page 1 starts a new search. A later page goes out only when the held reply knows that
    // many pages and no page is on its way. Whether a request went out.
    bool searchUnsplash(const QString& query, qint64 page);
    // No results, and any reply still on its way is dropped.
    void clear();

private:
    void handle(qint64 page, Result<std::optional<UnsplashResponse>, OrnivelError> reply);
};

} // namespace ornivel
