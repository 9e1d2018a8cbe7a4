/*
 * Searches DevianArt for pictures and tag suggestions, obtaining an access token as needed. Calls
 * that need a token go through withToken, which continues at once or queues until fetchAccessToken
 * has its reply. A picture search then passes through browse, which sends it, and handle, which
 * stores the page or the error. Searches and suggestions are numbered separately, so work for an
 * outdated request is dropped.
 */
#include "features/roads/sources/web/DevianArtSourceViewModel.h"

#include "platform/core/Diagnostics.h"
#include "platform/dispatch/Scheduler.h"

namespace ornivel {

namespace {

// A token is renewed this long before the service would refuse it.
constexpr double tokenMargin = 30;

} // namespace

DevianArtSourceViewModel::DevianArtSourceViewModel(
    std::shared_ptr<GetDevianArtTokenProtocol> getDevianArtToken, std::shared_ptr<SearchDevianArtProtocol> searchDevianArtAsset,
    std::shared_ptr<SearchDevianArtKeywordSuggestionsProtocol> searchDevianArtSuggestions,
    std::shared_ptr<PopulateDefaultSearchKeywordsProtocol> populateDefaultTags)
    : WebSourceViewModel(std::move(populateDefaultTags)),
      getDevianArtToken(std::move(getDevianArtToken)),
      searchDevianArtAsset(std::move(searchDevianArtAsset)),
      searchDevianArtSuggestions(std::move(searchDevianArtSuggestions))
{
    // Asked for up front, so a search made meanwhile joins this request instead of starting
    // another.
    fetchAccessToken();
    loadDefaultTags();
}

// A token without an expiry counts as current until the service refuses it.
bool DevianArtSourceViewModel::hasCurrentToken() const
{
    return devianAccessToken && (!m_tokenExpiry || Scheduler::current().now() < *m_tokenExpiry);
}

void DevianArtSourceViewModel::fetchAccessToken()
{
    // One request at a time: callers arriving meanwhile are already queued, and the pending reply
    // serves them all.
    if (m_tokenPending) return;
    m_tokenPending = true;
    getDevianArtToken->execute([alive = alive(), this](Result<DevianArtCredentials, OrnivelError> reply) {
        if (alive.expired()) return;
        m_tokenPending = false;
        if (reply.isSuccess()) {
            devianAccessToken = reply.value().access_token;
            const qint64 lifetime = reply.value().expires_in.value_or(0);
            // A lifetime of 3600 received at time 1000 expires at 4570. A missing lifetime, or one
            // of 30 or less, sets no expiry.
            m_tokenExpiry = lifetime > tokenMargin ? std::optional<double>(Scheduler::current().now() + lifetime - tokenMargin)
                                                   : std::nullopt;
        } else {
            devianAccessToken.reset();
        }
        const bool ok = devianAccessToken.has_value();
        if (!ok) error = OrnivelError::ResponseError();
        // Moved out before the loop, as a waiter may call withToken and queue a new one while the
        // others run.
        auto waiters = std::move(m_tokenWaiters);
        m_tokenWaiters.clear();
        for (auto& waiter : waiters) waiter(ok);
    });
}

// When then receives true, devianAccessToken is set and may be dereferenced.
void DevianArtSourceViewModel::withToken(std::function<void(bool ok)> then)
{
    if (hasCurrentToken()) return then(true);
    devianAccessToken.reset();
    // Queued before the fetch, so that even an immediate reply finds it.
    m_tokenWaiters.push_back(std::move(then));
    fetchAccessToken();
}

// Returns whether a request was begun, not whether it succeeded. Page 2 and up need a held result
// with more to come and no load in progress.
bool DevianArtSourceViewModel::searchDevianArt(const QString& tag, qint64 page)
{
    if (page >= 2) {
        const auto held = devianArtAsset.value();
        if (isLoading() || !held || !held->has_more.value_or(false)) return false;
    }
    // A later page keeps the number of its search; a first page takes a new one, which outdates
    // the earlier search.
    const quint64 search = page < 2 ? newSearch() : currentSearch();
    setLoading(true);
    withToken([alive = alive(), this, search, tag, page](bool ok) {
        // An outdated search leaves the loading flag alone, as it now belongs to the newer one.
        if (alive.expired() || search != currentSearch()) return;
        if (!ok) return setLoading(false);
        browse(search, tag, page, true);
    });
    return true;
}

void DevianArtSourceViewModel::browse(quint64 search, const QString& tag, qint64 page, bool mayRenewToken)
{
    // Page 1 or lower starts at 0; page 3 starts at twice pageSize.
    const qint64 offset = (qMax<qint64>(page, 1) - 1) * pageSize;
    searchDevianArtAsset->execute(offset, tag, *devianAccessToken,
                                  forSearch<BrowseReply>(search, [this, search, tag, page, mayRenewToken](BrowseReply reply) {
                                      // A refused token is renewed once. The repeat passes false,
                                      // so a second refusal ends in handle as an error instead of
                                      // looping.
                                      if (reply.isFailure() && mayRenewToken && reply.error().is(OrnivelError::Case::unauthorized)) {
                                          devianAccessToken.reset();
                                          setLoading(true);
                                          withToken([alive = alive(), this, search, tag, page](bool ok) {
                                              if (alive.expired() || search != currentSearch()) return;
                                              if (!ok) return setLoading(false);
                                              browse(search, tag, page, false);
                                          });
                                          return;
                                      }
                                      handle(page, reply);
                                  }));
}

void DevianArtSourceViewModel::handle(qint64 page, const BrowseReply& reply)
{
    if (reply.isFailure()) {
        // Lack of a connection is reported as such; other failures become a general response
        // error. Results already held stay.
        error = reply.error().is(OrnivelError::Case::InternetNotAvailable) ? reply.error() : OrnivelError::ResponseError();
        return;
    }
    if (page < 2) {
        devianArtAsset = reply.value();
        return;
    }
    // The page is merged into a copy and assigned back whole. has_more is taken over even when the
    // page brings no results, so paging can end.
    auto held = devianArtAsset.value();
    if (!held) return;
    held->has_more = reply.value().has_more;
    if (held->results && reply.value().results) *held->results += *reply.value().results;
    devianArtAsset = held;
}

void DevianArtSourceViewModel::fetchKeywordSuggestions(const QString& query)
{
    const quint64 request = ++m_suggestions;
    withToken([alive = alive(), this, request, query](bool ok) {
        if (alive.expired() || request != m_suggestions || !ok) return;
        searchDevianArtSuggestions->execute(
            query, *devianAccessToken, [alive = this->alive(), this, request](Result<QList<TagResults>, OrnivelError> reply) {
                // Checked again, because a newer query or the default tags may have taken over
                // since the token arrived.
                if (alive.expired() || request != m_suggestions) return;
                if (reply.isFailure()) {
                    Diagnostics::log(QStringLiteral("fetchKeywordSuggestions"), QStringLiteral("error fetching suggestions"));
                    return;
                }
                QStringList names;
                for (const TagResults& result : reply.value()) names << result.tag_name.value_or(QString());
                if (names.isEmpty()) loadDefaultTags();
                else tags = names;
            });
    });
}

void DevianArtSourceViewModel::loadDefaultTags()
{
    // Outdates suggestions still on their way, which would otherwise replace the default tags.
    ++m_suggestions;
    WebSourceViewModel::loadDefaultTags();
}

void DevianArtSourceViewModel::clear()
{
    // The new number stops a search still waiting for its token from filling the cleared result.
    newSearch();
    resetSearched();
    devianArtAsset = std::nullopt;
}

} // namespace ornivel
