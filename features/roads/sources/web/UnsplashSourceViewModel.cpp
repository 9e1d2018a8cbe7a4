/*
 * Requests pages of a photo search and folds the replies into one held response. The first page
 * takes a new search number and later pages reuse the current one, so a reply can be matched to
 * its search. The total_pages stored from the latest reply decides whether a further page may go
 * out.
 */
#include "features/roads/sources/web/UnsplashSourceViewModel.h"

namespace ornivel {

UnsplashSourceViewModel::UnsplashSourceViewModel(std::shared_ptr<SearchUnsplashProtocol> searchUnsplashAsset,
                                                 std::shared_ptr<PopulateDefaultSearchKeywordsProtocol> populateDefaultTags)
    : WebSourceViewModel(std::move(populateDefaultTags)), searchUnsplashAsset(std::move(searchUnsplashAsset))
{
    loadDefaultTags();
}

bool UnsplashSourceViewModel::searchUnsplash(const QString& query, qint64 page)
{
    if (page >= 2) {
        const auto held = UnsplashAsset.value();
        // With 3 total pages held, page 3 goes out and page 4 is refused; an unknown total refuses
        // every later page.
        if (isLoading() || !held || !held->total_pages || page > *held->total_pages) return false;
    }
    const quint64 search = page < 2 ? newSearch() : currentSearch();
    setLoading(true);
    using R = Result<std::optional<UnsplashResponse>, OrnivelError>;
    searchUnsplashAsset->execute(page, query, forSearch<R>(search, [this, page](R reply) { handle(page, std::move(reply)); }));
    return true;
}

void UnsplashSourceViewModel::handle(qint64 page, Result<std::optional<UnsplashResponse>, OrnivelError> reply)
{
    if (reply.isFailure()) {
        // The pages already held stay published, so a failed later page loses nothing.
        error = reply.error();
        return;
    }
    const std::optional<UnsplashResponse>& response = reply.value();
    if (page < 2) {
        UnsplashAsset = response;
        return;
    }
    auto held = UnsplashAsset.value();
    if (!held) return;
    // Overwritten even when the reply is empty; total_pages is then absent, which stops further
    // paging in searchUnsplash.
    held->total_pages = response ? response->total_pages : std::nullopt;
    if (response && response->results && held->results) *held->results += *response->results;
    held->total = response ? response->total : std::nullopt;
    // Assigned once, after the merge, so subscribers see the added results and the new totals
    // together.
    UnsplashAsset = held;
}

void UnsplashSourceViewModel::clear()
{
    newSearch();
    resetSearched();
    UnsplashAsset = std::nullopt;
}

} // namespace ornivel
