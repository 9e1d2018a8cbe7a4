#pragma once

#include "platform/kit/WeakDelegate.h"
#include "ui/controls/EnhancedAVPlayerDelegate.h"

#include <QObject>
#include <QUrl>

#include <memory>

class QAudioOutput;
class QMediaPlayer;
class QVideoSink;

namespace ornivel {

// A media player whose playback rate (0 paused, above 0 playing at that speed) tells a delegate
// every time it is set, an unchanged rate included. Frames go to the video sink it is given.
class EnhancedAVPlayer : public QObject {
    Q_OBJECT
public:
    explicit EnhancedAVPlayer(QObject* parent = nullptr);
    explicit EnhancedAVPlayer(const QUrl& url, QObject* parent = nullptr);
    ~EnhancedAVPlayer() override;

    EnhancedAVPlayerDelegate* delegate() const { return m_delegate.get(); }
    void setDelegate(EnhancedAVPlayerDelegate* delegate) { m_delegate.reset(delegate); }

    float rate() const;
    void setRate(float rate);
    void play() { setRate(1.0f); }
    void pause() { setRate(0.0f); }

    QUrl currentItem() const;
    void replaceCurrentItem(const QUrl& url);
    void seekToStart();
    bool isMuted() const;
    void setMuted(bool muted);

    void setVideoSink(QVideoSink* sink);
    QMediaPlayer* mediaPlayer() const { return m_player.get(); }

    // Picks the media backend before anything of Qt Multimedia is made (a video sink included);
    // the first one made fixes it for the process.
    static void prepareMediaBackend();

signals:
    // The item played to its end (the player pauses there, as a rate of 0).
    void didPlayToEnd();

private:
    WeakDelegate<EnhancedAVPlayerDelegate> m_delegate;
    std::unique_ptr<QMediaPlayer> m_player;
    std::unique_ptr<QAudioOutput> m_audio;
    float m_rate = 0.0f;
};

} // namespace ornivel
