#pragma once

#include "data/records/Tutorials.h"
#include "ui/dialogs/BaseViewController.h"

#include <QList>

namespace ornivel {

class Button;
class FeatureVideoView;
class Label;

// Plays a feature's tutorial videos from the one tapped to the last, then rests on the end of
// the last. It starts by itself only while online; its controls stay at hand either way. A video
// that cannot play (offline, or it did not load) is said so over the panel.
class VideoPreviewViewController : public BaseViewController {
    Q_OBJECT
public:
    // Escape closes the preview, as its close button does.
    bool handleBackKey() override;
    static constexpr double kAutoplayDelay = 1.0;

    VideoPreviewViewController();
    ~VideoPreviewViewController() override;

    // Presents the videos over the full screen from the screen, starting at the index.
    static std::shared_ptr<VideoPreviewViewController> present(ViewController* from, const QList<Tutorials>& tutorials, int index);

    QList<Tutorials> tutoials;
    int videoIndex = 0;

    QWidget* videoPlayer() const { return m_videoPlayer; }
    FeatureVideoView* video() const { return m_video; }
    Button* closeButton() const { return m_closeButton; }
    Button* playPauseButton() const { return m_playPauseButton; }
    Label* unavailableLabel() const { return m_unavailableLabel; }

    virtual void setupPlayer();
    virtual void loadVideo();
    virtual void playNextVideo();
    void videoDidEnd();

protected:
    void loadView() override;
    void viewDidLoad() override;

private:
    void updatePlayPauseButton();
    void showUnavailable(bool shown);

    QWidget* m_videoPlayer = nullptr;
    FeatureVideoView* m_video = nullptr;
    Button* m_closeButton = nullptr;
    Button* m_playPauseButton = nullptr;
    Label* m_unavailableLabel = nullptr;
};

} // namespace ornivel
