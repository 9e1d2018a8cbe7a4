#pragma once

#include "platform/kit/base/WeakDelegate.h"
#include "ui/controls/EnhancedAVPlayerDelegate.h"

#include <QImage>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>

namespace ornivel {

class MediaPlayback;

// A media player whose playback rate (0 paused, above 0 playing at that speed) tells a delegate
// every time it is set, an unchanged rate included. Frames go to the frame handler it is given.
// Without the playback module it keeps and reports its rate but plays nothing.
class EnhancedAVPlayer : public QObject {
    Q_OBJECT
public:
    using FrameHandler = std::function<void(const QImage& frame)>;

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

    void setFrameHandler(FrameHandler handler) { m_frameHandler = std::move(handler); }
    // A frame of the current item, as the playback hands it on, to the frame handler.
    void deliverFrame(const QImage& frame)
    {
        if (m_frameHandler) m_frameHandler(frame);
    }
    // False when the playback module could not be loaded.
    bool canPlay() const { return m_playback != nullptr; }

signals:
    // The item played to its end (the player pauses there, as a rate of 0).
    void didPlayToEnd();
    // The item cannot be played: it did not load, or is no video (the player pauses).
    void didFailToPlay();

private:
    WeakDelegate<EnhancedAVPlayerDelegate> m_delegate;
    std::unique_ptr<MediaPlayback> m_playback;
    FrameHandler m_frameHandler;
    QUrl m_item;
    bool m_muted = false;
    float m_rate = 0.0f;
};

} // namespace ornivel
