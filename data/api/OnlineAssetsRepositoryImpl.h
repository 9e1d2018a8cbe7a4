#pragma once

#include "data/api/OnlineAssetsApiProtocol.h"
#include "data/api/OnlineAssetsRepositoryProtocol.h"
#include "data/config/GetPhotoSourceSearchTagsProtocol.h"

#include <chrono>
#include <memory>

namespace ornivel {

class HttpSession;

// Offline, the searches complete at once with InternetNotAvailable, before the call returns.
// Search words go to the services as typed (percent-encoded, spaces kept). Downloads take only
// http and https addresses, with a time-out and a size cap, and complete on the main thread.
class OnlineAssetsRepositoryImpl : public OnlineAssetsRepositoryProtocol {
public:
    static constexpr std::chrono::seconds downloadTimeout{30};
    static constexpr qint64 maxDownloadBytes = 64LL * 1024 * 1024;

    OnlineAssetsRepositoryImpl(std::shared_ptr<OnlineAssetsApiProtocol> networkRepo,
                               std::shared_ptr<GetPhotoSourceSearchTagsProtocol> searchTags,
                               std::shared_ptr<HttpSession> session);

    void requestDevianArtToken(DevianArtTokenCompletion completion) override;
    void searchDevianArt(qint64 offset, const QString& tag, const QString& accessToken,
                         DevianArtBrowseCompletion completion) override;
    void searchDevianArtKeywordSuggestions(const QString& query, const QString& accessToken,
                                           DevianArtSuggestionsCompletion completion) override;
    void searchUnsplash(qint64 page, const QString& query, UnsplashCompletion completion) override;
    void searchGoogle(const QString& query, GoogleCompletion completion) override;
    QStringList populateDefaultSearchKeywords() override;
    void downloadImage(const QString& urlString, OnlineImageCompletion completion) override;

    const std::shared_ptr<OnlineAssetsApiProtocol> networkRepo;

private:
    std::shared_ptr<GetPhotoSourceSearchTagsProtocol> m_searchTags;
    std::shared_ptr<HttpSession> m_session;
};

} // namespace ornivel
