/*
 * Stands between the callers and the web picture client, and narrows what can go wrong to a few
 * cases. Searches are first checked for a connection and then passed on with a wrapped completion
 * that folds errors. Picture downloads bypass the client and use the HTTP session directly, and
 * the default search words come from a separate source.
 */
#include "data/api/OnlineAssetsRepositoryImpl.h"

#include "data/network/CheckInternet.h"
#include "platform/http/HttpSession.h"

namespace ornivel {

namespace {

// Keeps the refused-token case, so that the caller can fetch a new token; folds the rest.
OrnivelError folded(const OrnivelError& error)
{
    return error.is(OrnivelError::Case::unauthorized) ? error : OrnivelError::ResponseError();
}

// Wraps a completion so that it can be handed to the client in place of the original: successes
// pass through unchanged, failures are folded first.
template <typename T>
std::function<void(Result<T, OrnivelError>)> folding(std::function<void(Result<T, OrnivelError>)> completion)
{
    return [completion = std::move(completion)](Result<T, OrnivelError> result) {
        if (result.isFailure()) return completion(Result<T, OrnivelError>::failure(folded(result.error())));
        completion(std::move(result));
    };
}

// When this returns true the completion has already run, so the caller must return without sending
// anything, or it would run twice.
template <typename T>
bool refusedOffline(const std::function<void(Result<T, OrnivelError>)>& completion)
{
    if (CheckInternet::isOnline()) return false;
    completion(Result<T, OrnivelError>::failure(OrnivelError::InternetNotAvailable()));
    return true;
}

} // namespace

OnlineAssetsRepositoryImpl::OnlineAssetsRepositoryImpl(std::shared_ptr<OnlineAssetsApiProtocol> networkRepo,
                                                       std::shared_ptr<GetPhotoSourceSearchTagsProtocol> searchTags,
                                                       std::shared_ptr<HttpSession> session)
    : networkRepo(std::move(networkRepo)), m_searchTags(std::move(searchTags)), m_session(std::move(session))
{
}

void OnlineAssetsRepositoryImpl::requestDevianArtToken(DevianArtTokenCompletion completion)
{
    // Sent also when offline: it then fails as any failed request does.
    networkRepo->requestDevianArtToken(folding(std::move(completion)));
}

void OnlineAssetsRepositoryImpl::searchDevianArt(qint64 offset, const QString& tag, const QString& accessToken,
                                                 DevianArtBrowseCompletion completion)
{
    // The check borrows the completion by reference and has to come before the move into folding,
    // which leaves it unusable.
    if (refusedOffline(completion)) return;
    networkRepo->searchDevianArt(offset, tag, accessToken, folding(std::move(completion)));
}

void OnlineAssetsRepositoryImpl::searchDevianArtKeywordSuggestions(const QString& query, const QString& accessToken,
                                                                   DevianArtSuggestionsCompletion completion)
{
    if (refusedOffline(completion)) return;
    networkRepo->searchDevianArtKeywordSuggestions(query, accessToken, folding(std::move(completion)));
}

void OnlineAssetsRepositoryImpl::searchUnsplash(qint64 page, const QString& query, UnsplashCompletion completion)
{
    if (refusedOffline(completion)) return;
    networkRepo->searchUnsplash(page, query, folding(std::move(completion)));
}

void OnlineAssetsRepositoryImpl::searchGoogle(const QString& query, GoogleCompletion completion)
{
    if (refusedOffline(completion)) return;
    networkRepo->searchGoogle(query, folding(std::move(completion)));
}

QStringList OnlineAssetsRepositoryImpl::populateDefaultSearchKeywords()
{
    // The source of search words may be null; that, a missing result and a missing list all give
    // an empty list.
    if (!m_searchTags) return {};
    const auto keyword = m_searchTags->execute();
    return keyword ? keyword->keywordList.value_or(QStringList{}) : QStringList{};
}

void OnlineAssetsRepositoryImpl::downloadImage(const QString& urlString, OnlineImageCompletion completion)
{
    HttpRequestOptions options;
    // The limits are 30 seconds and 64 * 1024 * 1024 = 67,108,864 bytes.
    options.timeout = downloadTimeout;
    options.maxReplyBytes = maxDownloadBytes;
    m_session->download(urlString, options, [completion = std::move(completion)](Result<HttpReply, HttpError> reply) {
        // The failure test comes first because value() may be read only on success. The status is
        // tested as well, since an error reply can arrive as a completed transfer.
        if (reply.isFailure() || !reply.value().hasSuccessStatus()) return completion(std::nullopt);
        const Image image = Image::fromData(reply.value().body);
        // Bytes that do not decode give a null image, which is reported as no picture, so callers
        // never receive a null one.
        completion(image.isNull() ? std::nullopt : std::optional<Image>(image));
    });
}

} // namespace ornivel
