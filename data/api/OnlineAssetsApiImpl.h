#pragma once

#include "data/api/OnlineAssetsApiProtocol.h"
#include "data/api/OnlineAssetsConfig.h"
#include "data/network/NetworkManagerProtocol.h"

#include <memory>

namespace ornivel {

// Builds the requests of the three web picture services and decodes their replies. Every value
// in a query is percent-encoded, spaces included. Credentials never go into a URL: the client
// id and secret travel as HTTP Basic credentials of the token request, the access token as a
// Bearer header, the stock-photo key in its "Authorization" header.
class OnlineAssetsApiImpl : public OnlineAssetsApiProtocol {
public:
    static constexpr int pageSize = 30;

    OnlineAssetsApiImpl(std::shared_ptr<NetworkManagerProtocol> networkManagerRepo, OnlineAssetsConfig config);

    void requestDevianArtToken(DevianArtTokenCompletion completion) override;
    void searchDevianArt(qint64 offset, const QString& tag, const QString& accessToken,
                         DevianArtBrowseCompletion completion) override;
    void searchDevianArtKeywordSuggestions(const QString& query, const QString& accessToken,
                                           DevianArtSuggestionsCompletion completion) override;
    void searchUnsplash(qint64 page, const QString& query, UnsplashCompletion completion) override;
    void searchGoogle(const QString& query, GoogleCompletion completion) override;

    // The request addresses, as sent.
    QString tokenUrl() const;
    QString browseUrl(qint64 offset, const QString& tag) const;
    QString tagSearchUrl(const QString& query) const;
    QString unsplashUrl(qint64 page, const QString& query) const;
    QString googleUrl(const QString& query) const;

    const std::shared_ptr<NetworkManagerProtocol> networkManagerRepo;

private:
    OnlineAssetsConfig m_config;
};

} // namespace ornivel
