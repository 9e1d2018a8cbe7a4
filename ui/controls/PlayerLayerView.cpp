/*
 * Paints the latest frame that a player delivers through its frame handler. The ready signal is
 * sent only on a change: true with the first frame, false when another player is set and the old
 * frame is dropped.
 */
#include "ui/controls/PlayerLayerView.h"

#include "ui/controls/EnhancedAVPlayer.h"

#include <QPainter>

namespace ornivel {

PlayerLayerView::PlayerLayerView(QWidget* parent) : QWidget(parent)
{
}

PlayerLayerView::~PlayerLayerView()
{
    // Takes back the handler this view installed, so the player stops calling it.
    if (m_player) m_player->setFrameHandler({});
}

void PlayerLayerView::setPlayer(EnhancedAVPlayer* player)
{
    if (m_player == player) return;
    if (m_player) m_player->setFrameHandler({});
    m_player = player;
    if (m_player) {
        QPointer<PlayerLayerView> self(this);
        m_player->setFrameHandler([self](const QImage& frame) {
            if (self) self->frameChanged(frame);
        });
    }
    // The old player's last picture must not stand in for the new one. Without a frame there was
    // no ready state to withdraw, so no signal is sent.
    if (!m_frame.isNull()) {
        m_frame = QImage();
        emit readyForDisplayChanged(false);
        update();
    }
}

void PlayerLayerView::setVideoGravity(ContentMode gravity)
{
    m_gravity = gravity;
    update();
}

void PlayerLayerView::frameChanged(const QImage& frame)
{
    // A null frame is ignored, so the last picture stays and the view remains ready.
    if (frame.isNull()) return;
    const bool wasReady = !m_frame.isNull();
    m_frame = frame;
    if (!wasReady) emit readyForDisplayChanged(true);
    update();
}

void PlayerLayerView::paintEvent(QPaintEvent*)
{
    if (m_frame.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(rect());
    // The gravity decides the target rectangle, which can be larger than the view when the picture
    // is scaled to fill; the clip cuts off the excess.
    painter.drawImage(contentModeRect(m_gravity, QRectF(rect()), QSizeF(m_frame.size())), m_frame);
}

} // namespace ornivel
