#include "ui/controls/EnhancedAVPlayer.h"

#include <QAudioOutput>
#include <QMediaPlayer>
#include <QVideoSink>

#include <cmath>

namespace ornivel {

EnhancedAVPlayer::EnhancedAVPlayer(QObject* parent) : QObject(parent)
{
    prepareMediaBackend();
    m_player = std::make_unique<QMediaPlayer>();
    m_audio = std::make_unique<QAudioOutput>();
    m_player->setAudioOutput(m_audio.get());
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (status != QMediaPlayer::EndOfMedia) return;
        m_rate = 0.0f;
        emit didPlayToEnd();
    });
}

EnhancedAVPlayer::EnhancedAVPlayer(const QUrl& url, QObject* parent) : EnhancedAVPlayer(parent)
{
    replaceCurrentItem(url);
}

EnhancedAVPlayer::~EnhancedAVPlayer() = default;

// Qt's GStreamer backend needs plugins a plain desktop may lack and then crashes on the first
// file; the FFmpeg backend plays from the libraries Qt Multimedia itself depends on. A backend
// chosen by the environment stays.
void EnhancedAVPlayer::prepareMediaBackend()
{
    if (!qEnvironmentVariableIsSet("QT_MEDIA_BACKEND")) qputenv("QT_MEDIA_BACKEND", "ffmpeg");
}

float EnhancedAVPlayer::rate() const
{
    return m_rate;
}

void EnhancedAVPlayer::setRate(float rate)
{
    // A rate that is not a positive number pauses: the player has no reverse play.
    m_rate = std::isfinite(rate) && rate > 0.0f ? rate : 0.0f;
    if (m_rate > 0.0f) {
        if (m_player->playbackRate() != m_rate) m_player->setPlaybackRate(m_rate);
        m_player->play();
    } else {
        m_player->pause();
    }
    if (auto* delegate = m_delegate.get()) delegate->enhancedPlayerDidChangeRate(this);
}

QUrl EnhancedAVPlayer::currentItem() const
{
    return m_player->source();
}

void EnhancedAVPlayer::replaceCurrentItem(const QUrl& url)
{
    m_player->setSource(url);
}

void EnhancedAVPlayer::seekToStart()
{
    m_player->setPosition(0);
}

bool EnhancedAVPlayer::isMuted() const
{
    return m_audio->isMuted();
}

void EnhancedAVPlayer::setMuted(bool muted)
{
    m_audio->setMuted(muted);
}

void EnhancedAVPlayer::setVideoSink(QVideoSink* sink)
{
    m_player->setVideoSink(sink);
}

} // namespace ornivel
