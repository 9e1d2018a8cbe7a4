#pragma once

#include "data/api/OnlineAssetsCompletions.h"

#include <QString>
#include <QStringList>

namespace ornivel {

// The web picture services as the picture sources use them: connectivity checked first (the
// token request excepted), every failure folded into ResponseError (a refused access token
// into unauthorized), the default search keywords, and pictures downloaded by address.
class OnlineAssetsRepositoryProtocol {
public:
    virtual ~OnlineAssetsRepositoryProtocol() = default;

    virtual void requestDevianArtToken(DevianArtTokenCompletion completion) = 0;
    virtual void searchDevianArt(qint64 offset, const QString& tag, const QString& accessToken,
                                 DevianArtBrowseCompletion completion) = 0;
    virtual void searchDevianArtKeywordSuggestions(const QString& query, const QString& accessToken,
                                                   DevianArtSuggestionsCompletion completion) = 0;
    virtual void searchUnsplash(qint64 page, const QString& query, UnsplashCompletion completion) = 0;
    virtual void searchGoogle(const QString& query, GoogleCompletion completion) = 0;
    virtual QStringList populateDefaultSearchKeywords() = 0;
    virtual void downloadImage(const QString& urlString, OnlineImageCompletion completion) = 0;
};

} // namespace ornivel
