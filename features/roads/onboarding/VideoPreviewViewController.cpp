/*
 * Plays a list of videos one after another in a full-screen modal, with the position kept in
 * tutoials and videoIndex. present fills both before the view loads; viewDidLoad then builds the
 * player, loads the current entry and wires the buttons. When a video ends, videoDidEnd steps the
 * index and loadVideo runs again, until the last entry. The button's title and the notice over the
 * video follow the player's signals and the state of the connection.
 */
#include "features/roads/onboarding/VideoPreviewViewController.h"

#include "data/network/CheckInternet.h"
#include "features/roads/onboarding/FeatureVideoView.h"
#include "features/roads/onboarding/OnboardingStyle.h"
#include "platform/kit/views/Button.h"
#include "platform/kit/views/Label.h"
#include "platform/kit/layers/LayerView.h"
#include "platform/kit/base/Localizable.h"
#include "ui/controls/EnhancedAVPlayer.h"
#include "ui/controls/PlayerLayerView.h"
#include "ui/style/Typography.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace ornivel {

namespace {
// Must stay within Latin-1, since setupPlayer decodes it with fromLatin1 before looking up the
// translation.
const char* const kUnavailableText = "This video can't be played right now. Check your internet connection and try again.";
} // namespace

VideoPreviewViewController::VideoPreviewViewController() : BaseViewController(QStringLiteral("VideoPreviewViewController")) {}

VideoPreviewViewController::~VideoPreviewViewController() = default;

std::shared_ptr<VideoPreviewViewController> VideoPreviewViewController::present(ViewController* from, const QList<Tutorials>& tutorials,
                                                                                 int index)
{
    if (!from) return nullptr;
    auto preview = std::make_shared<VideoPreviewViewController>();
    // The list and the index are set before the screen is presented, because viewDidLoad reads
    // them for the first video. The index is not checked here; loadVideo ignores one outside the
    // list.
    preview->tutoials = tutorials;
    preview->videoIndex = index;
    preview->setModalPresentationStyle(ModalPresentationStyle::OverFullScreen);
    from->present(preview, true);
    return preview;
}

void VideoPreviewViewController::loadView()
{
    auto* root = new LayerView;
    root->setObjectName(QStringLiteral("VideoPreviewViewController"));
    root->layer().setBackgroundColor(Color(QColor(0, 0, 0, 235)));
    auto* column = new QVBoxLayout(root);
    column->setContentsMargins(12, 12, 12, 20);
    column->setSpacing(12);
    auto* top = new QHBoxLayout;
    top->addStretch(1);
    m_closeButton = OnboardingStyle::makeCloseButton(root);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setTintColor(Color(QColor(Qt::white)));
    top->addWidget(m_closeButton);
    column->addLayout(top);
    // Only an empty frame at this point: setupPlayer fills it with the video and the notice. Its
    // stretch of 1 gives it the height that the two buttons leave over.
    m_videoPlayer = new QWidget(root);
    m_videoPlayer->setObjectName(QStringLiteral("videoPlayer"));
    column->addWidget(m_videoPlayer, 1);
    m_playPauseButton = OnboardingStyle::makePrimaryButton(QString(), root);
    m_playPauseButton->setObjectName(QStringLiteral("playPauseButton"));
    column->addWidget(m_playPauseButton, 0, Qt::AlignHCenter);
    setView(root);
}

bool VideoPreviewViewController::handleBackKey()
{
    // A second key press during the closing must not dismiss again, but it still counts as
    // handled.
    if (!isBeingDismissed()) dismiss(true);
    return true;
}

void VideoPreviewViewController::viewDidLoad()
{
    BaseViewController::viewDidLoad();
    // setupPlayer comes first because loadVideo uses the video view and the notice that it
    // creates. Both pointers are private, so an override of setupPlayer has to call this class's
    // version to get them set.
    setupPlayer();
    loadVideo();
    connect(m_closeButton, &Button::clicked, this, [this] { dismiss(true); });
    connect(m_playPauseButton, &Button::clicked, this, [this] {
        // The click does not touch the title; that follows from rateChanged once the player's rate
        // really changes.
        if (m_video->player()->rate() > 0)
            m_video->pause();
        else
            m_video->play();
    });
}

void VideoPreviewViewController::setupPlayer()
{
    m_video = new FeatureVideoView(m_videoPlayer);
    m_video->setObjectName(QStringLiteral("video"));
    m_video->playerView()->setVideoGravity(ContentMode::ScaleAspectFit);
    // Paused or finished, the screen rests on the frame the video reached, not on the still.
    m_video->setKeepsFrameWhenStopped(true);
    auto* pin = new QGridLayout(m_videoPlayer);
    pin->setContentsMargins(0, 0, 0, 0);
    pin->addWidget(m_video, 0, 0);
    m_unavailableLabel = new Label(localized(QString::fromLatin1(kUnavailableText)), m_videoPlayer);
    m_unavailableLabel->setObjectName(QStringLiteral("unavailableLabel"));
    m_unavailableLabel->setNumberOfLines(0);
    m_unavailableLabel->setAlignment(Qt::AlignCenter);
    m_unavailableLabel->setFont(Typography::font(FontFace::Medium, 16));
    m_unavailableLabel->setTextColor(Color(QColor(Qt::white)));
    // On a dark band of its own, so it reads over any picture.
    m_unavailableLabel->setContentsMargins(20, 14, 20, 14);
    m_unavailableLabel->setAutoFillBackground(true);
    QPalette band = m_unavailableLabel->palette();
    band.setColor(QPalette::Window, QColor(0, 0, 0, 190));
    m_unavailableLabel->setPalette(band);
    m_unavailableLabel->hide();
    // The notice shares the video's grid cell. Aligned only vertically, it keeps the full width
    // and becomes a band across the middle.
    pin->addWidget(m_unavailableLabel, 0, 0, Qt::AlignVCenter);
    connect(m_video, &FeatureVideoView::playedToEnd, this, &VideoPreviewViewController::videoDidEnd);
    connect(m_video, &FeatureVideoView::failedToPlay, this, [this] { showUnavailable(true); });
    // The screen's own controls follow the player, whoever changed its rate.
    connect(m_video, &FeatureVideoView::rateChanged, this, [this] {
        updatePlayPauseButton();
        // Asked to play while it cannot: it says so again.
        if (m_video->player()->rate() > 0 && !CheckInternet::isOnline()) showUnavailable(true);
    });
    // Its first frame shows that it plays after all.
    connect(m_video->playerView(), &PlayerLayerView::readyForDisplayChanged, this, [this](bool ready) {
        if (ready) showUnavailable(false);
    });
    // Gives the button its first title: loadView made it with an empty one, and loadVideo may
    // return early without setting any.
    updatePlayPauseButton();
}

void VideoPreviewViewController::showUnavailable(bool shown)
{
    m_unavailableLabel->setVisible(shown);
    if (shown) m_unavailableLabel->raise();
    // The title depends on whether the notice is visible, so it is worked out again after each
    // change.
    updatePlayPauseButton();
}

void VideoPreviewViewController::loadVideo()
{
    // Both fields are public and may hold anything, so the range is checked at each load. An empty
    // list returns here too.
    if (videoIndex < 0 || videoIndex >= tutoials.size()) return;
    const Tutorials& entry = tutoials[videoIndex];
    if (!entry.video) return;
    m_video->setVideo(FeatureVideoView::assetAddress(*entry.video));
    m_video->setThumbnail(FeatureVideoView::assetAddress(entry.image.value_or(QString())));
    const bool online = CheckInternet::isOnline();
    // This also takes away a notice left from the video before: online and with an address, the
    // argument is false.
    showUnavailable(!online || m_video->video().isEmpty());
    // Offline the video is set but not started, so a press of Play can still try it later.
    if (online) m_video->playAfter(kAutoplayDelay, {});
}

void VideoPreviewViewController::videoDidEnd()
{
    playNextVideo();
}

void VideoPreviewViewController::playNextVideo()
{
    // With three videos the last index is 2, and at 2 the player simply stays where it ended. The
    // size is signed, so an empty list gives -1 and index 0 returns as well.
    if (videoIndex >= tutoials.size() - 1) return;
    ++videoIndex;
    loadVideo();
}

void VideoPreviewViewController::updatePlayPauseButton()
{
    // "Pause" only for a video that can play; one that cannot offers to try again.
    const bool playing = m_video && m_video->player()->rate() > 0 && !(m_unavailableLabel && m_unavailableLabel->isVisible());
    m_playPauseButton->setTitle(localized(playing ? QStringLiteral("Pause") : QStringLiteral("Play")));
}

} // namespace ornivel
