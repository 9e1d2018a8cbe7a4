/*
 * Talks to DeviantArt, Unsplash and Google image search: it builds each address from the
 * configured host, adds the credentials the service expects, and turns the reply into records or
 * an error. A DeviantArt search needs an access token, which the caller gets from the token
 * request beforehand and passes in; nothing here stores it. DeviantArt and Unsplash replies are
 * decoded as JSON in the network callback, while a Google page is read on a worker.
 */
#include "data/api/OnlineAssetsApiImpl.h"

#include "data/api/GoogleResultPage.h"
#include "data/records/DevianArtSuggestion.h"
#include "platform/core/Json.h"
#include "platform/dispatch/BackgroundWork.h"

#include <QUrl>

namespace ornivel {

namespace {

// Percent-encoding yields ASCII only, so the Latin-1 conversion loses nothing. An '&' in a value
// becomes "%26" and cannot start another query parameter.
QString encoded(const QString& value)
{
    return QString::fromLatin1(QUrl::toPercentEncoding(value));
}

// The host as set, without a trailing slash, followed by the path.
QString joined(QString host, const char* path)
{
    while (host.endsWith(QLatin1Char('/'))) host.chop(1);
    // With the trailing slashes gone and a path that starts with one, "host//" and "/search" join
    // as "host/search".
    return host + QLatin1String(path);
}

// The status code is looked at only for a failure of the Status kind; an error that carries no
// HTTP error is not a refusal.
bool refusedToken(const NetworkError& error)
{
    const HttpError* http = error.httpError();
    return http && http->kind == HttpError::Kind::Status && http->statusCode == 401;
}

// The failure of an exchange with a web service: an access token the service refused, or
// anything else as a failed request.
OrnivelError failureOf(const NetworkError& error)
{
    return refusedToken(error) ? OrnivelError::unauthorized() : OrnivelError::ResponseError();
}

// T must offer a static fromJson whose result can be tested and unwrapped. Malformed JSON and JSON
// of the wrong shape both come back as nothing, so callers cannot tell them apart.
template <typename T>
std::optional<T> decoded(const QByteArray& body)
{
    const auto value = json::parse(body);
    if (!value) return std::nullopt;
    auto record = T::fromJson(value.value());
    if (!record) return std::nullopt;
    return std::move(record).value();
}

NetworkHeaders bearer(const QString& accessToken)
{
    return {{QStringLiteral("Authorization"), QStringLiteral("Bearer ") + accessToken}};
}

} // namespace

OnlineAssetsApiImpl::OnlineAssetsApiImpl(std::shared_ptr<NetworkManagerProtocol> networkManagerRepo,
                                         OnlineAssetsConfig config)
    : networkManagerRepo(std::move(networkManagerRepo)), m_config(std::move(config))
{
}

QString OnlineAssetsApiImpl::tokenUrl() const
{
    return joined(m_config.deviantArtHost, "/oauth2/token") + QStringLiteral("?grant_type=client_credentials");
}

QString OnlineAssetsApiImpl::browseUrl(qint64 offset, const QString& tag) const
{
    return joined(m_config.deviantArtHost, "/api/v1/oauth2/browse/tags")
           + QStringLiteral("?tag=%1&offset=%2&limit=%3").arg(encoded(tag)).arg(offset).arg(pageSize);
}

QString OnlineAssetsApiImpl::tagSearchUrl(const QString& query) const
{
    return joined(m_config.deviantArtHost, "/api/v1/oauth2/browse/tags/search") + QStringLiteral("?tag_name=")
           + encoded(query);
}

QString OnlineAssetsApiImpl::unsplashUrl(qint64 page, const QString& query) const
{
    return joined(m_config.unsplashHost, "/search/photos")
           + QStringLiteral("?query=%1&page=%2&per_page=%3").arg(encoded(query)).arg(page).arg(pageSize);
}

QString OnlineAssetsApiImpl::googleUrl(const QString& query) const
{
    // The adjacent literals form one string of fixed parameters; only the search words vary, and
    // they go last, encoded.
    return joined(m_config.googleSearchHost, "/search")
           + QStringLiteral("?tbm=isch&hl=en_GB&ijn=1&start=0&asearch=ichunk&yv=3&async=_id:rg_s,_pms:s,_fmt:pc"
                            "&safe=active&tbs=isz:lt,islt:7mp&q=")
           + encoded(query);
}

// Encoding the id and the secret before joining turns a ':' inside either into "%3A", so the one
// plain colon left is the separator.
void OnlineAssetsApiImpl::requestDevianArtToken(DevianArtTokenCompletion completion)
{
    // Client credentials as HTTP Basic (RFC 6749, 2.3.1): each part form-encoded, then joined.
    const QByteArray credentials = QUrl::toPercentEncoding(m_config.deviantArtClientId) + ':'
                                   + QUrl::toPercentEncoding(m_config.deviantArtClientSecret);
    const NetworkHeaders headers{{QStringLiteral("Authorization"),
                                  QStringLiteral("Basic ") + QString::fromLatin1(credentials.toBase64())}};
    networkManagerRepo->post(tokenUrl(), headers, [completion = std::move(completion)](NetworkResult reply) {
        using R = Result<DevianArtCredentials, OrnivelError>;
        // A 401 is not singled out here: no access token was presented, so "unauthorized", which
        // tells the caller to fetch a new one, would not fit.
        if (reply.isFailure()) return completion(R::failure(OrnivelError::ResponseError()));
        auto credentials = decoded<DevianArtCredentials>(reply.value());
        completion(credentials ? R::success(std::move(*credentials)) : R::failure(OrnivelError::ResponseError()));
    });
}

void OnlineAssetsApiImpl::searchDevianArt(qint64 offset, const QString& tag, const QString& accessToken,
                                          DevianArtBrowseCompletion completion)
{
    networkManagerRepo->post(browseUrl(offset, tag), bearer(accessToken),
                             [completion = std::move(completion)](NetworkResult reply) {
                                 using R = Result<DevianArtResponse, OrnivelError>;
                                 // Goes through failureOf, so that a 401 arrives as unauthorized
                                 // and the caller can tell an expired or refused token from other
                                 // failures. Returning here keeps the completion to a single run.
                                 if (reply.isFailure()) return completion(R::failure(failureOf(reply.error())));
                                 auto page = decoded<DevianArtResponse>(reply.value());
                                 completion(page ? R::success(std::move(*page))
                                                 : R::failure(OrnivelError::ResponseError()));
                             });
}

void OnlineAssetsApiImpl::searchDevianArtKeywordSuggestions(const QString& query, const QString& accessToken,
                                                            DevianArtSuggestionsCompletion completion)
{
    networkManagerRepo->post(tagSearchUrl(query), bearer(accessToken),
                             [completion = std::move(completion)](NetworkResult reply) {
                                 using R = Result<QList<TagResults>, OrnivelError>;
                                 if (reply.isFailure()) return completion(R::failure(failureOf(reply.error())));
                                 auto suggestion = decoded<DevianArtSuggestion>(reply.value());
                                 // A reply that does not decode is a failure, but one that decodes
                                 // without a list is a success with an empty list.
                                 if (!suggestion) return completion(R::failure(OrnivelError::ResponseError()));
                                 completion(R::success(suggestion->result.value_or(QList<TagResults>{})));
                             });
}

void OnlineAssetsApiImpl::searchUnsplash(qint64 page, const QString& query, UnsplashCompletion completion)
{
    // The access key goes in a header of its own scheme, "Client-ID", not as a Bearer token.
    const NetworkHeaders headers{{QStringLiteral("Accept-Version"), QStringLiteral("v1")},
                                 {QStringLiteral("Authorization"), QStringLiteral("Client-ID ") + m_config.unsplashAccessKey}};
    networkManagerRepo->get(unsplashUrl(page, query), headers, [completion = std::move(completion)](NetworkResult reply) {
        using R = Result<std::optional<UnsplashResponse>, OrnivelError>;
        if (reply.isFailure()) return completion(R::failure(OrnivelError::ResponseError()));
        // Unlike the DeviantArt searches, a reply that does not decode is passed on as a success
        // holding no response; callers have to check the optional.
        completion(R::success(decoded<UnsplashResponse>(reply.value())));
    });
}

void OnlineAssetsApiImpl::searchGoogle(const QString& query, GoogleCompletion completion)
{
    // No headers are given, as this search presents no credentials.
    networkManagerRepo->get(googleUrl(query), std::nullopt, [completion = std::move(completion)](NetworkResult reply) {
        using R = Result<QList<GoogleAsset>, OrnivelError>;
        // Only a failed exchange is an error. After it, whatever list the page reader returns
        // counts as a success, an empty one included. The worker's closure holds its own copy of
        // the page, since the reply does not outlive this callback.
        if (reply.isFailure()) return completion(R::failure(OrnivelError::ResponseError()));
        // A page from outside can be long; it is read on a worker, the window answering meanwhile.
        BackgroundWork::run([page = reply.value()] { return GoogleResultPage::records(page); }, nullptr,
                            [completion](QList<GoogleAsset> assets) { completion(R::success(std::move(assets))); });
    });
}

} // namespace ornivel
