#pragma once

#include "data/api/OnlineAssetsCompletions.h"

#include <QString>

namespace ornivel {

// The requests to the three web picture services. Failures of the exchange arrive as
// ResponseError; a refused access token (401) as unauthorized.
class OnlineAssetsApiProtocol {
public:
    virtual ~OnlineAssetsApiProtocol() = default;

    virtual void requestDevianArtToken(DevianArtTokenCompletion completion) = 0;
    virtual void searchDevianArt(qint64 offset, const QString& tag, const QString& accessToken,
                                 DevianArtBrowseCompletion completion) = 0;
    virtual void searchDevianArtKeywordSuggestions(const QString& query, const QString& accessToken,
                                                   DevianArtSuggestionsCompletion completion) = 0;
    virtual void searchUnsplash(qint64 page, const QString& query, UnsplashCompletion completion) = 0;
    virtual void searchGoogle(const QString& query, GoogleCompletion completion) = 0;
};

} // namespace ornivel
