#pragma once

#include "data/api/GetDevianArtTokenProtocol.h"
#include "data/api/SearchDevianArtKeywordSuggestionsProtocol.h"
#include "data/api/SearchDevianArtProtocol.h"
#include "features/roads/sources/web/WebSourceViewModel.h"

#include <vector>

namespace ornivel {

// The art-community source: an access token, pages of a tag browse, tag suggestions.
// The token is fetched when the view model is made, and again before a search or a suggestion
// request when it is absent or has expired; a browse refused for its token renews it once.
class DevianArtSourceViewModel : public WebSourceViewModel {
public:
    static constexpr int pageSize = 30;
    static constexpr int minimumSuggestionLength = 4;

    DevianArtSourceViewModel(std::shared_ptr<GetDevianArtTokenProtocol> getDevianArtToken,
                             std::shared_ptr<SearchDevianArtProtocol> searchDevianArtAsset,
                             std::shared_ptr<SearchDevianArtKeywordSuggestionsProtocol> searchDevianArtSuggestions,
                             std::shared_ptr<PopulateDefaultSearchKeywordsProtocol> populateDefaultTags);

    Published<std::optional<DevianArtResponse>> devianArtAsset;
    std::optional<QString> devianAccessToken;
    const std::shared_ptr<GetDevianArtTokenProtocol> getDevianArtToken;
    const std::shared_ptr<SearchDevianArtProtocol> searchDevianArtAsset;
    const std::shared_ptr<SearchDevianArtKeywordSuggestionsProtocol> searchDevianArtSuggestions;

    void fetchAccessToken();
    // Page 1 (a new search) at offset 0, page n at (n - 1) x 30; a later page only while the held
    // page says there is more and no page is on its way. Whether the search went ahead.
    bool searchDevianArt(const QString& tag, qint64 page);
    // Replaces the tags with matching tag names, or the defaults when none match.
    void fetchKeywordSuggestions(const QString& query);
    // Also drops suggestions still on their way, so they never replace the defaults.
    void loadDefaultTags() override;
    void clear();

    bool hasCurrentToken() const;

private:
    using BrowseReply = Result<DevianArtResponse, OrnivelError>;

    void withToken(std::function<void(bool ok)> then);
    void browse(quint64 search, const QString& tag, qint64 page, bool mayRenewToken);
    void handle(qint64 page, const BrowseReply& reply);

    std::optional<double> m_tokenExpiry;
    bool m_tokenPending = false;
    std::vector<std::function<void(bool)>> m_tokenWaiters;
    quint64 m_suggestions = 0;
};

} // namespace ornivel
