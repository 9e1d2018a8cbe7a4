#include "ui/controls/PlayerLayerView.h"

#include "ui/controls/EnhancedAVPlayer.h"

#include <QPainter>
#include <QVideoFrame>
#include <QVideoSink>

namespace ornivel {

PlayerLayerView::PlayerLayerView(QWidget* parent) : QWidget(parent)
{
    EnhancedAVPlayer::prepareMediaBackend();
    m_sink = new QVideoSink(this);
    connect(m_sink, &QVideoSink::videoFrameChanged, this, &PlayerLayerView::frameChanged);
}

PlayerLayerView::~PlayerLayerView()
{
    if (m_player) m_player->setVideoSink(nullptr);
}

void PlayerLayerView::setPlayer(EnhancedAVPlayer* player)
{
    if (m_player == player) return;
    if (m_player) m_player->setVideoSink(nullptr);
    m_player = player;
    if (m_player) m_player->setVideoSink(m_sink);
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

void PlayerLayerView::frameChanged(const QVideoFrame& frame)
{
    if (!frame.isValid()) return;
    const bool wasReady = !m_frame.isNull();
    m_frame = frame.toImage();
    if (!wasReady && !m_frame.isNull()) emit readyForDisplayChanged(true);
    update();
}

void PlayerLayerView::paintEvent(QPaintEvent*)
{
    if (m_frame.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setClipRect(rect());
    painter.drawImage(contentModeRect(m_gravity, QRectF(rect()), QSizeF(m_frame.size())), m_frame);
}

} // namespace ornivel
