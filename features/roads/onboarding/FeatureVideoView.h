#pragma once

#include "ui/controls/EnhancedAVPlayerDelegate.h"

#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>

namespace ornivel {

class EnhancedAVPlayer;
class ImageView;
class PlayerLayerView;

// A video of the onboarding screens with its still picture over it: the picture covers the video
// until playback really runs (playing, and the video's first frame has come) and comes back
// whenever it stops, so a video that cannot load shows its picture. A view that keeps its frame
// when stopped shows the still only until the video's first frame: paused or at its end, it rests
// on the frame it reached. Where asked, the video starts again from the beginning at its end, and
// plays again when the app becomes active while it rests.
class FeatureVideoView : public QWidget, public EnhancedAVPlayerDelegate {
    Q_OBJECT
public:
    explicit FeatureVideoView(QWidget* parent = nullptr);
    ~FeatureVideoView() override;

    // A video of the program's resources ("qrc:") or an http or https address; anything else
    // plays nothing.
    static bool isPlayable(const QUrl& url);
    // The asset host followed by the path, appended unchanged; empty when that gives no http or
    // https address.
    static QUrl assetAddress(const QString& path);

    // Rounds the corners of the video and its still alike.
    void setCornerRadius(double radius);
    // Off at first: the still comes back whenever the video stops.
    void setKeepsFrameWhenStopped(bool keeps);

    EnhancedAVPlayer* player() const { return m_player.get(); }
    PlayerLayerView* playerView() const { return m_playerView; }
    ImageView* thumbnailImageView() const { return m_thumbnail; }

    // Replaces the video; an address that is not playable leaves the player without one.
    void setVideo(const QUrl& url);
    QUrl video() const { return m_video; }
    void setThumbnail(const QUrl& url);

    // Playback now, or after a delay on the main queue when allowed() still holds then.
    void play();
    void playAfter(double seconds, std::function<bool()> allowed);
    void pause();
    // Drops the player's video: a closed screen keeps nothing playing.
    void release();

    // Checked at the video's end (start again) and on activation (resume a resting video).
    std::function<bool()> loopsWhen;
    std::function<bool()> resumesWhen;

    // Playing, with a frame of this video on show.
    bool isPlaying() const;

    void enhancedPlayerDidChangeRate(EnhancedAVPlayer* player) override;
    void didBecameActive();

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    void playedToEnd();
    // Every rate the player was given (0 paused or at its end).
    void rateChanged(float rate);
    // The video cannot be played (it did not load).
    void failedToPlay();

private:
    void didPlayToEnd();
    void forgetFrame();
    void updateCover();
    // A frame of this video is on show in place of the still.
    bool showsVideo() const;

    std::unique_ptr<EnhancedAVPlayer> m_player;
    PlayerLayerView* m_playerView = nullptr;
    ImageView* m_thumbnail = nullptr;
    QUrl m_video;
    int m_delayedPlay = 0;
    double m_cornerRadius = 0;
    bool m_keepsFrameWhenStopped = false;
};

} // namespace ornivel
