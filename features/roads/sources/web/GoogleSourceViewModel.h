#pragma once

#include "data/api/SearchGoogleProtocol.h"
#include "features/roads/sources/web/WebSourceViewModel.h"

namespace ornivel {

// The web image search: one page per query; the reply to the latest query is the one shown.
class GoogleSourceViewModel : public WebSourceViewModel {
public:
    GoogleSourceViewModel(std::shared_ptr<SearchGoogleProtocol> searchGoogleAsset,
                          std::shared_ptr<PopulateDefaultSearchKeywordsProtocol> populateDefaultTags);

    Published<std::optional<QList<GoogleAsset>>> googleAsset;
    const std::shared_ptr<SearchGoogleProtocol> searchGoogleAsset;

    void searchGoogle(const QString& query);
    // An empty list when there were results (absent stays absent); a reply on its way is dropped.
    void clear();
};

} // namespace ornivel
