#include "ui/controls/EnhancedAVPlayer.h"

#include "platform/media/MediaPlayback.h"

#include <cmath>

namespace ornivel {

EnhancedAVPlayer::EnhancedAVPlayer(QObject* parent) : QObject(parent), m_playback(MediaPlayback::make())
{
    if (!m_playback) return;
    m_playback->onEndOfMedia = [this] {
        // The player rests at the end, so whoever shows its rate must hear that it stopped.
        m_rate = 0.0f;
        if (auto* delegate = m_delegate.get()) delegate->enhancedPlayerDidChangeRate(this);
        emit didPlayToEnd();
    };
    m_playback->onFrame = [this](const QImage& frame) { deliverFrame(frame); };
    m_playback->onError = [this] {
        m_rate = 0.0f;
        if (auto* delegate = m_delegate.get()) delegate->enhancedPlayerDidChangeRate(this);
        emit didFailToPlay();
    };
}

EnhancedAVPlayer::EnhancedAVPlayer(const QUrl& url, QObject* parent) : EnhancedAVPlayer(parent)
{
    replaceCurrentItem(url);
}

EnhancedAVPlayer::~EnhancedAVPlayer()
{
    // The playback goes first, while the handlers it may still call are alive.
    m_playback.reset();
}

float EnhancedAVPlayer::rate() const
{
    return m_rate;
}

void EnhancedAVPlayer::setRate(float rate)
{
    // A rate that is not a positive number pauses: the player has no reverse play.
    m_rate = std::isfinite(rate) && rate > 0.0f ? rate : 0.0f;
    if (m_playback) {
        if (m_rate > 0.0f) {
            if (m_playback->playbackRate() != m_rate) m_playback->setPlaybackRate(m_rate);
            m_playback->play();
        } else {
            m_playback->pause();
        }
    }
    if (auto* delegate = m_delegate.get()) delegate->enhancedPlayerDidChangeRate(this);
}

QUrl EnhancedAVPlayer::currentItem() const
{
    return m_item;
}

void EnhancedAVPlayer::replaceCurrentItem(const QUrl& url)
{
    m_item = url;
    if (m_playback) m_playback->setSource(url);
}

void EnhancedAVPlayer::seekToStart()
{
    if (m_playback) m_playback->setPosition(0);
}

bool EnhancedAVPlayer::isMuted() const
{
    return m_muted;
}

void EnhancedAVPlayer::setMuted(bool muted)
{
    m_muted = muted;
    if (m_playback) m_playback->setMuted(muted);
}

} // namespace ornivel
