/*
 * Plays a video under a still picture that covers it until a frame can be shown. The player view
 * and the thumbnail share one grid cell, with the thumbnail on top; rate changes and the player
 * view's ready signal both lead to updateCover, which hides or shows it. setVideo and release swap
 * the item and drop the old frame, while a counter cancels delayed starts that were overtaken. The
 * owner decides on looping and resuming through callbacks, and without them neither happens.
 */
#include "features/roads/onboarding/FeatureVideoView.h"

#include "platform/dispatch/MainQueue.h"
#include "platform/kit/views/ImageView.h"
#include "platform/kit/layers/LayerHost.h"
#include "platform/media/ImageLoader.h"
#include "platform/settings/Settings.h"
#include "ui/controls/EnhancedAVPlayer.h"
#include "ui/controls/PlayerLayerView.h"
#include "ui/style/UIColor.h"
#include "ui/style/ViewStyling.h"

#include <QGridLayout>
#include <QPainterPath>
#include <QResizeEvent>
#include <QGuiApplication>
#include <QPointer>

namespace ornivel {

FeatureVideoView::FeatureVideoView(QWidget* parent) : QWidget(parent), m_player(std::make_unique<EnhancedAVPlayer>())
{
    // Where neither a frame nor the still has come yet, the area still reads as a picture's place.
    LayerHost::of(this).backLayer().setBackgroundColor(UIColor::orNeutral(UIColor::surfaceContainerHigh()));
    auto* stack = new QGridLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    m_playerView = new PlayerLayerView(this);
    m_playerView->setObjectName(QStringLiteral("playerView"));
    m_playerView->setVideoGravity(ContentMode::ScaleAspectFill);
    m_playerView->setPlayer(m_player.get());
    stack->addWidget(m_playerView, 0, 0);
    m_thumbnail = new ImageView(this);
    m_thumbnail->setObjectName(QStringLiteral("thumbnailImageView"));
    m_thumbnail->setContentMode(ContentMode::ScaleAspectFill);
    stack->addWidget(m_thumbnail, 0, 0);
    m_thumbnail->raise();
    m_player->setDelegate(this);
    // The first frame of the video is the moment playback really runs.
    connect(m_playerView, &PlayerLayerView::readyForDisplayChanged, this, [this] { updateCover(); });
    connect(m_player.get(), &EnhancedAVPlayer::didFailToPlay, this, &FeatureVideoView::failedToPlay);
    connect(m_player.get(), &EnhancedAVPlayer::didPlayToEnd, this, &FeatureVideoView::didPlayToEnd);
    if (auto* app = qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        connect(app, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            if (state == Qt::ApplicationActive) didBecameActive();
        });
}

// The player view is a child widget, destroyed by the QWidget base after m_player is gone, so it
// must let go of the player first. The delegate is cleared so that the player does not call back
// into a view being destroyed.
FeatureVideoView::~FeatureVideoView()
{
    m_playerView->setPlayer(nullptr);
    m_player->setDelegate(nullptr);
}

bool FeatureVideoView::isPlayable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == QStringLiteral("qrc")) return !url.path().isEmpty();
    return (scheme == QStringLiteral("http") || scheme == QStringLiteral("https")) && !url.host().isEmpty();
}

QUrl FeatureVideoView::assetAddress(const QString& path)
{
    // Host and path are joined as they are, with no slash added. An empty path is refused even
    // where the host alone would be a valid address.
    const QUrl url(Settings::shared().assetHost + path);
    if (path.isEmpty() || !url.isValid()) return {};
    const QString scheme = url.scheme().toLower();
    if ((scheme != QStringLiteral("http") && scheme != QStringLiteral("https")) || url.host().isEmpty()) return {};
    return url;
}

void FeatureVideoView::setCornerRadius(double radius)
{
    m_cornerRadius = radius;
    ViewStyling::setRoundRadius(this, radius);
    // Rebuilds the mask at the present size; the null event makes resizeEvent skip the base call.
    resizeEvent(nullptr);
}

void FeatureVideoView::resizeEvent(QResizeEvent* event)
{
    if (event) QWidget::resizeEvent(event);
    if (m_cornerRadius <= 0) return;
    // Child widgets are not clipped by a rounded layer: the mask takes the corners off all of them.
    QPainterPath outline;
    outline.addRoundedRect(QRectF(rect()), m_cornerRadius, m_cornerRadius);
    setMask(QRegion(outline.toFillPolygon().toPolygon()));
}

void FeatureVideoView::setVideo(const QUrl& url)
{
    // An address that cannot be played becomes empty, so the previous video is replaced in that
    // case too.
    m_video = isPlayable(url) ? url : QUrl();
    m_player->replaceCurrentItem(m_video);
    forgetFrame();
}

void FeatureVideoView::forgetFrame()
{
    // The last frame shown belongs to the video before: the still covers until this one's first.
    m_playerView->setPlayer(nullptr);
    m_playerView->setPlayer(m_player.get());
}

bool FeatureVideoView::isPlaying() const
{
    // A positive rate alone may only mean that playback was asked for; a frame must be there too.
    return m_player->rate() > 0 && m_playerView->isReadyForDisplay();
}

void FeatureVideoView::setKeepsFrameWhenStopped(bool keeps)
{
    m_keepsFrameWhenStopped = keeps;
    updateCover();
}

bool FeatureVideoView::showsVideo() const
{
    // When paused on a frame the rate is 0: with the flag set the frame stays visible, without it
    // the still returns.
    return m_keepsFrameWhenStopped ? m_playerView->isReadyForDisplay() : isPlaying();
}

void FeatureVideoView::updateCover()
{
    if (m_thumbnail->isHidden() == showsVideo()) return;
    QPointer<FeatureVideoView> self(this);
    MainQueue::async(this, [self] {
        // The state is asked again here, since it may have changed between queuing and running.
        if (self) self->m_thumbnail->setHidden(self->showsVideo());
    });
}

void FeatureVideoView::setThumbnail(const QUrl& url)
{
    if (url.isEmpty()) {
        // Cancelled first, so that a picture still loading does not arrive after the clearing.
        ImageLoader::shared().cancel(m_thumbnail);
        m_thumbnail->setImage({});
        return;
    }
    ImageLoader::shared().setImage(m_thumbnail, url);
}

void FeatureVideoView::play()
{
    m_player->play();
}

void FeatureVideoView::playAfter(double seconds, std::function<bool()> allowed)
{
    // Only the latest request counts: a replaced video does not start with an older delay.
    const int ticket = ++m_delayedPlay;
    QPointer<FeatureVideoView> self(this);
    MainQueue::asyncAfter(seconds, this, [self, ticket, allowed = std::move(allowed)] {
        // If requests 4 and 5 are both waiting, the counter is 5 and only the second may start.
        if (!self || ticket != self->m_delayedPlay) return;
        // The condition is asked when the delay ends, not when it begins; an empty one means yes.
        if (!allowed || allowed()) self->play();
    });
}

void FeatureVideoView::pause()
{
    // Counts as a newer request, so a delayed start still waiting will not undo the pause.
    ++m_delayedPlay;
    m_player->pause();
}

void FeatureVideoView::release()
{
    pause();
    m_video.clear();
    m_player->replaceCurrentItem({});
    forgetFrame();
}

void FeatureVideoView::enhancedPlayerDidChangeRate(EnhancedAVPlayer* player)
{
    emit rateChanged(player->rate());
    updateCover();
}

void FeatureVideoView::didPlayToEnd()
{
    emit playedToEnd();
    // Asked after the signal, so a directly connected listener can still change the answer.
    if (loopsWhen && loopsWhen()) {
        m_player->seekToStart();
        m_player->play();
    }
}

void FeatureVideoView::didBecameActive()
{
    if (!resumesWhen || !resumesWhen()) return;
    if (m_player->rate() != 0) return;
    m_player->play();
}

} // namespace ornivel
