#pragma once

#include "platform/media/MediaFetchOptions.h"
#include "platform/media/MediaPlayback.h"
#include "platform/media/VideoCache.h"

#include <QObject>

namespace ornivel {

// The player make() hands out: the module's player, fed only what the program itself opened. A
// video at an http or https address is fetched through the HTTP session (its certificate rules,
// caps and console line) into the video cache and played from the cached file; a local file is
// played once it is open and known to be regular within the cap. The backend reaches no network
// and reads no file but the one the program opened.
class FetchingMediaPlayback final : public MediaPlayback {
public:
    FetchingMediaPlayback(std::unique_ptr<MediaPlayback> player, const MediaFetchOptions& options);
    ~FetchingMediaPlayback() override;

    void setSource(const QUrl& url) override;
    void setSourceDevice(std::unique_ptr<QIODevice> device, const QUrl& name) override;
    QUrl source() const override { return m_source; }
    void play() override;
    void pause() override;
    float playbackRate() const override { return m_player->playbackRate(); }
    void setPlaybackRate(float rate) override { m_player->setPlaybackRate(rate); }
    void setPosition(qint64 milliseconds) override { m_player->setPosition(milliseconds); }
    bool isMuted() const override { return m_player->isMuted(); }
    void setMuted(bool muted) override { m_player->setMuted(muted); }

private:
    void fetch(const QUrl& url);
    void playDevice(std::unique_ptr<QIODevice> device, const QUrl& name);
    void fail(const QUrl& url, const QString& why);

    std::unique_ptr<MediaPlayback> m_player;
    std::shared_ptr<HttpSession> m_session;
    VideoCache m_cache;
    QUrl m_source;
    bool m_playing = false;
    // Replaced with every source, so that a fetch that lands for an older one is dropped.
    std::shared_ptr<int> m_current;
    QObject m_context;
};

} // namespace ornivel
